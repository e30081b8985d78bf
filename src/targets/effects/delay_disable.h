#pragma once

#include "engine/scene/node.h"

namespace engine {
class ParticleSystem;
}

/// Plays an effect's particles at a point, and stops them after a while.
class DelayDisable : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// `local` takes the point relative to the effect's parent.
    virtual void PlayEff(engine::Vec3 pos, bool local);
    /// The node stays active, so the last particles live out their time.
    virtual void StopEff();

    /// The effect is always placed at the depth `z`, wherever it is played.
    bool EnableZ = true;

protected:
    void playParticles();

    float delay = 0;
    float z = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> mPs;
};
