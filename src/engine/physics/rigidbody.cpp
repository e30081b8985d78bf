/*
 * Gathers what is asked of a body until the next fixed step. The setters and pushes only change
 * fields here; `MovingBody::push` hands them to Bullet and empties the sums, then `settle` writes
 * velocity and sleep back. Enabling the component lists it in `liveBodies`, from which the
 * simulation learns which bodies to keep.
 */
#include "engine/physics/rigidbody.h"

#include "engine/assets/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/live.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace engine {

namespace physics {

std::vector<Ref<Rigidbody>>& liveBodies() {
    static std::vector<Ref<Rigidbody>> all;
    return all;
}

} // namespace physics

void Rigidbody::describe(Fields& fields) {
    // Binds `kinematic` itself, so a value that arrives this way does not pass through
    // `setKinematic` and its halt.
    fields("mass", mass)("useGravity", useGravity)("isKinematic", kinematic)("drag", drag)("angularDrag",
                                                                                           angularDrag);
    fields("friction", friction)("bounciness", bounciness)("maxAngularVelocity", maxAngularVelocity);
}

void Rigidbody::setKinematic(bool value) {
    // Only the change to kinematic drops velocity and waiting pushes; a repeated `true` keeps
    // them.
    if (value && !kinematic)
        halt();
    kinematic = value;
}

void Rigidbody::setVelocity(Vec3 value) {
    linear = value;
    // An awake component whose Bullet body sleeps makes `push` activate it, even if the velocity
    // is unchanged.
    sleeping = false;
}

void Rigidbody::setAngularVelocity(Vec3 value) {
    angular = value;
    sleeping = false;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (kinematic)
        return;
    forces[mode] += force;
    sleeping = false;
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (kinematic)
        return;
    torques[mode] += torque;
    sleeping = false;
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
    // Turned into world axes now, so later turns of the node don't alter it.
    addTorque(node().rotation() * torque, mode);
}

void Rigidbody::addExplosionForce(float force, Vec3 origin, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vec3 centre = middle();
    const float distance = glm::distance(centre, origin);
    if (radius > 0 && distance > radius)
        return;
    // At distance 4 of radius 10 the share is 0.6. It counts from the real `origin`; the lowered
    // point sets only the direction.
    const float share = radius > 0 ? 1 - distance / radius : 1;
    Vec3 away = normalized(centre - (origin - axis::up * upwardsModifier));
    if (away == Vec3())
        away = axis::up;
    addForce(away * (force * share), mode);
}

void Rigidbody::onEnable() {
    physics::liveBodies().emplace_back(this);
}

void Rigidbody::onDisable() {
    // Clears out dead references along with this body.
    std::erase_if(physics::liveBodies(),
                  [this](const Ref<Rigidbody>& live) { return !live || live == this; });
}

void Rigidbody::halt() {
    linear = angular = Vec3();
    forces = torques = Pushes();
}

Vec3 Rigidbody::middle() const {
    // The middle of the box around its own colliders.
    std::optional<Bounds> around;
    for (Collider* collider : physics::liveColliders()) {
        if (!collider || collider->isTrigger() || physics::bodyOf(*collider) != this)
            continue;
        if (around)
            around->encapsulate(collider->bounds());
        else
            around = collider->bounds();
    }
    // A body without solid colliders is pushed as if centred on its node.
    return around ? around->center : node().position();
}

} // namespace engine
