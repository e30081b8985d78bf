/*
 * Finds the scene's sun and sky material, answers light queries from them with fallbacks when
 * there is no sun, and sets the sky's turning speed from the wind.
 */
#include "gameplay/field/base_field.h"

#include "engine/render/environment.h"
#include "engine/render/resources/material.h"

#include <algorithm>

namespace {
/// A calm sky still turns, this fast.
constexpr float calmSkySpeed = 0.1f;
const engine::Color noonSun{1, 0.96f, 0.84f, 1};
} // namespace

void BaseField::findSunAndSky() {
    sun = engine::Environment::currentSun();
    const engine::Environment* environment = engine::Environment::current();
    sky_mat = environment ? environment->sky : nullptr;
    if (sky_mat)
        sky_mat->setKeyword("_FANCY_STUFF", true);
}

void BaseField::windTakeEffect(engine::Vec3 wind) {
    if (!sky_mat)
        return;
    // The squared wind is capped at 2, so the speed tops out at 0.2; a wind of length 1 gives 0.1.
    // Exactly zero takes the calm speed instead.
    const float speed = std::min(glm::dot(wind, wind), MAX_WIND) * MAX_SKYBOX_ROTATE * 0.5f;
    sky_mat->setFloat("_AngleSpeed", speed == 0 ? calmSkySpeed : speed);
}

engine::Vec3 BaseField::sunDirection() const {
    return sun ? sun->node().forward() : Default_Main_Light();
}

engine::Color BaseField::sunColor() const {
    return sun ? sun->color : noonSun;
}
