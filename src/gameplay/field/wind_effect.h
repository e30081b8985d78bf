#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

/// On a field's wind particles: blows what they have sent out along the match's wind, once, as the field
/// starts.
class WindEffect final : public engine::Component {
public:
    /// How much faster than the activated wind the particles move.
    static constexpr float REV_WIND_FORCE = 2.0f;

private:
    void awake() override;
    void start() override;

    /// One system every few frames, so the work is spread out.
    engine::Routine coEffectOnWind();

    std::vector<engine::Ref<engine::ParticleSystem>> windParticles;
};
