#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

/// On a field's wind particles: blows what they have sent out along the match's wind, once as the field
/// starts and again when the match has drawn its wind.
class WindEffect final : public engine::Component {
public:
    /// How much faster than the activated wind the particles move.
    static constexpr float REV_WIND_FORCE = 2.0f;

    /// Blows the particles that are out along the wind drawn now. The field starts before its match draws the
    /// wind, so without this they would follow the last match's wind, or none.
    void blow();

private:
    void awake() override;
    void start() override;

    /// One system every few frames, so the work is spread out.
    engine::Routine coEffectOnWind();

    std::vector<engine::Ref<engine::ParticleSystem>> windParticles;
};
