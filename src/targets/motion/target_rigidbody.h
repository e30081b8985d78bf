#pragma once

#include "engine/scene/node.h"

/// Free flight without collisions, on a clock of its own that can run slow.
class TargetRigidbody final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    bool useGravity = true;
    bool isKinematic = false; ///< It stands still.
    float timeScale = 1;
    engine::Vec3 angularVelocity{0}; ///< Degrees a second about its own axes.
    engine::Vec3 velocity{0};

private:
    void update() override;
};
