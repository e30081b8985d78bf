#pragma once

#include "targets/effects/delay_disable.h"

namespace engine {
class TrailRenderer;
}

/// An effect with a trail, which rides on an arrow.
class ArrowFxDelay final : public DelayDisable {
public:
    void describe(engine::Fields& fields) override;

    /// The point is always one in the world.
    void PlayEff(engine::Vec3 pos, bool local) override;
    /// Moves under `parent`, keeping its local pose, and plays there.
    void PlayEff(engine::Node* parent);
    void StopEff() override;

private:
    void showTrail(bool shown);

    engine::Ref<engine::TrailRenderer> mRenderer;
};
