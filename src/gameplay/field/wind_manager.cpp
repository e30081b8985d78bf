#include "gameplay/field/wind_manager.h"

#include "data/messages/table_rows.h"
#include "framework/boot/core.h"
#include "framework/sound/sound_manager.h"
#include "framework/util/random_generator.h"

#include <glm/ext/scalar_constants.hpp>

#include <cmath>
#include <stdexcept>

namespace {

/// The force of one point of wind power.
constexpr float forcePerPower = 0.005f;
/// The wind blows along x, tilted by up to this many degrees either way.
constexpr float maxTiltDegrees = 30;
/// An activated wind at least this long is strong; the square of 1.5. Fifteen points of power make exactly
/// that, give or take the rounding of the force, and count as strong.
constexpr float strongSquaredLength = 2.25f - 1e-4f;
constexpr float soundFadeSeconds = 1;

} // namespace

void WindManager::Clear() {
    m_activatedWindForce = {};
    if (globalRandom)
        globalRandom->Clear();
}

void WindManager::CalcWind(const ProRoundFactorGCfg& row) {
    m_activatedWindForce = {};
    if (row.MaxWindPower > 0)
        drawForce(row.MinWindPower, row.MaxWindPower);
    handleWindSound();
}

void WindManager::drawForce(int minPower, int maxPower) {
    if (!globalRandom)
        throw std::logic_error("the wind has no random sequence: the match must give it one first");
    // The order of the draws is part of the match's record: replays draw the same.
    const int power = globalRandom->GetRange(minPower, maxPower);
    const float tilt = globalRandom->GetRange(-maxTiltDegrees, maxTiltDegrees);
    const bool towardsPositiveX = globalRandom->GetRange(0, 2) == 1;
    const float radians = glm::radians(towardsPositiveX ? tilt : tilt + 180);
    const engine::Vec3 direction{std::cos(radians), std::sin(radians), 0};
    m_activatedWindForce = static_cast<float>(power) * forcePerPower * direction;
}

WindPower WindManager::getWindPower(engine::Vec3 w) {
    const float squared = glm::dot(w, w);
    if (squared <= 0)
        return WindPower::None;
    return squared < strongSquaredLength ? WindPower::Weak : WindPower::Strong;
}

void WindManager::handleWindSound() {
    curWindPower = getWindPower(getActivatedWind());
    SoundManager* sound = Core::Sound;
    if (curWindPower == WindPower::Weak) {
        if (sound) {
            sound->FadeOutSound(lastWindPower == WindPower::Weak ? week_layer : strong_Layer,
                                soundFadeSeconds);
            week_layer = sound->FadeInSound(SoundEnum::INGAME_AMB_WEEKWIND, true, soundFadeSeconds);
        }
    } else if (curWindPower == WindPower::Strong) {
        if (sound) {
            sound->FadeOutSound(lastWindPower == WindPower::Strong ? strong_Layer : week_layer,
                                soundFadeSeconds);
            strong_Layer = sound->FadeInSound(SoundEnum::INGAME_AMB_HARDWIND, true, soundFadeSeconds);
        }
    }
    lastWindPower = curWindPower;
}
