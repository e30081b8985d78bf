#pragma once

#include "engine/scene/component.h"

/// Circles its camera round a target, a little every frame, always looking at it from the same distance.
class CameraOrbit final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

private:
    void awake() override;
    void lateUpdate() override;

    engine::Ref<engine::Node> Target;
    float Distance = 10;
    /// Degrees a frame about the world's up axis.
    float RotationSpeed = 1;
    engine::Ref<engine::Node> trans;
};
