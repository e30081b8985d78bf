#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// Lets fingers handle a model for a close look: one finger turns it, two pinch it larger or smaller.
class FingerControlTarget final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    void beginTouch();
    void endTouch() { bTouch = false; }

private:
    void update() override;
    void turn(engine::Vec3 position);
    void pinch();

    /// Degrees of turn per pixel of finger movement.
    float speed = 0.4f;
    engine::Vec2 oldTouch1{};
    engine::Vec2 oldTouch2{};
    engine::Vec3 lastMouPos{};
    bool bTouch = false;
};
