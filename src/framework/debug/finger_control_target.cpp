/*
 * Reads the number of fingers on each update and either turns the node or scales it. Both gestures
 * work on the change since the positions stored last time, so each one stores the current
 * positions for the next update.
 */
#include "framework/debug/finger_control_target.h"

#include "engine/assets/fields.h"
#include "engine/host/input.h"
#include "engine/math/rotation.h"
#include "framework/input/input_helper.h"

#include <glm/geometric.hpp>

namespace {

/// Pixels of change in the fingers' distance per unit of scale.
constexpr float pinchPixelsPerUnit = 100;
/// No axis of the model is pinched below this.
constexpr float smallestScale = 0.05f;

} // namespace

void FingerControlTarget::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("speed", speed);
}

void FingerControlTarget::beginTouch() {
    bTouch = true;
    lastMouPos = InputHelper::TouchPos();
}

void FingerControlTarget::update() {
    switch (InputHelper::touchCount()) {
    case 0: bTouch = false; break;
    case 1: turn(InputHelper::TouchPos()); break;
    case 2: pinch(); break;
    default: break;
    }
}

void FingerControlTarget::turn(engine::Vec3 position) {
    // A new touch first takes the current position as the last one, so the model does not jump:
    // the first movement is zero.
    if (!bTouch)
        beginTouch();
    const engine::Vec3 moved = position - lastMouPos;
    lastMouPos = position;
    const engine::Quat turnX = engine::rotationAbout(-engine::axis::up, moved.x * speed);
    const engine::Quat turnY = engine::rotationAbout(engine::axis::right, moved.y * speed);
    // The turns multiply from the left, so they go about the fixed axes, however the model is
    // already turned. Ten pixels at a speed of 0.4 turn it 4 degrees.
    node().setRotation(turnY * turnX * node().rotation());
}

void FingerControlTarget::pinch() {
    const auto touches = engine::input::touches();
    const engine::Vec2 touch1 = touches[0].position;
    const engine::Vec2 touch2 = touches[1].position;
    // When the second finger has just landed, the old positions belong to an earlier pinch, so
    // they are just replaced.
    if (touches[1].phase != engine::TouchPhase::Began) {
        const float grown =
            (glm::distance(touch1, touch2) - glm::distance(oldTouch1, oldTouch2)) / pinchPixelsPerUnit;
        const engine::Vec3 scale = node().localScale() + engine::Vec3(grown);
        // Fingers moving from 200 to 250 pixels apart add 0.5 to each axis. A step that takes an
        // axis below the limit is dropped whole, not clamped.
        if (scale.x >= smallestScale && scale.y >= smallestScale && scale.z >= smallestScale)
            node().setLocalScale(scale);
    }
    oldTouch1 = touch1;
    oldTouch2 = touch2;
}
