/*
 * Looks up a shot's score in one of two voice tables picked at random and plays the entry.
 */
#include "gameplay/match/shoot_result_sound.h"

#include "data/common_defines.h"
#include "engine/core/random.h"
#include "framework/boot/core.h"
#include "framework/sound/sound_manager.h"

void ShootResultSound::PlayScoreSound(const Statistic& /*statistic*/, int totalScore) {
    const auto& voices = CommonDefines::SOUND_SCORE_SE;
    // The score itself is the index, so a negative one is turned away before the cast to
    // `std::size_t` would make it huge.
    if (totalScore < 0 || totalScore >= static_cast<int>(voices.size()))
        return;
    const auto& table = engine::random::below(2) == 1 ? voices : CommonDefines::SOUND_POINTSCORE_SE;
    const SoundEnum voice = table.at(static_cast<std::size_t>(totalScore));
    if (voice != SoundEnum::None && Core::Sound)
        Core::Sound->PlaySoundfx(voice);
}
