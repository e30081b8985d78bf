/*
 * Moves the node by hand each frame: it turns, adds gravity to the velocity and the velocity to
 * the position, all over one scaled step. A `timeScale` of 0 thus stops the motion but keeps the
 * velocity.
 */
#include "targets/motion/target_rigidbody.h"

#include "engine/assets/fields.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

void TargetRigidbody::describe(engine::Fields& fields) {
    fields("useGravity", useGravity)("isKinematic", isKinematic)("timeScale", timeScale)(
        "angularVelocity", angularVelocity)("velocity", velocity);
}

void TargetRigidbody::update() {
    if (isKinematic)
        return;
    const float dt = engine::time::delta() * timeScale;
    node().rotate(angularVelocity * dt);
    if (useGravity)
        velocity += engine::physics::gravity() * dt;
    node().setPosition(node().position() + velocity * dt);
}
