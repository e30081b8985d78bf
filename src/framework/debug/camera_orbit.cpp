/*
 * Swings the node round its target in each late update, then turns it to face the target.
 */
#include "framework/debug/camera_orbit.h"

#include "engine/assets/fields.h"

void CameraOrbit::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("Target", Target)("Distance", Distance)("RotationSpeed", RotationSpeed);
}

void CameraOrbit::awake() {
    trans = &node();
}

void CameraOrbit::lateUpdate() {
    if (!Target)
        return;
    const engine::Vec3 centre = Target->position();
    trans->rotateAround(centre, engine::axis::up, RotationSpeed);
    trans->lookAt(centre);
    // Uses the facing that `lookAt` has just set, so the distance holds even when the target has
    // moved.
    trans->setPosition(centre - trans->forward() * Distance);
}
