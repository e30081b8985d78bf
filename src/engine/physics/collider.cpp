/*
 * Turns a ray of the world into one in the node's own space, lets the derived shape meet it there,
 * and brings the normal back. The box and the matrix for that are cached in `placed`, keyed by the
 * node's pose version, and shapeChanged() voids them. Enabling and disabling keep the shared list
 * of live colliders up to date.
 */
#include "engine/physics/collider.h"

#include "engine/assets/fields.h"
#include "engine/physics/geometry.h"
#include "engine/physics/live.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace physics {

std::vector<Ref<Collider>>& liveColliders() {
    static std::vector<Ref<Collider>> all;
    return all;
}

Rigidbody* bodyOf(const Collider& collider) {
    // Climbs from the collider's own node towards the root, so the nearest body wins; one that is
    // not running is passed over and the search goes on.
    for (const Node* node = &collider.node(); node; node = node->parent())
        for (Rigidbody* body : node->getAll<Rigidbody>())
            if (body->isRunning())
                return body;
    return nullptr;
}

} // namespace physics

void Collider::describe(Fields& fields) {
    fields("isTrigger", trigger);
}

void Collider::setTrigger(bool value) {
    trigger = value;
    shapeChanged();
}

std::optional<SurfaceHit> Collider::raycast(const Ray& ray, float maxDistance) const {
    const Placement& place = placement();
    if (!place.toLocal)
        return std::nullopt;
    // The box around it tells how much of the ray could meet it.
    const auto near = geometry::throughBox(ray, place.bounds);
    if (!near || near->exit < 0 || near->enter > maxDistance)
        return std::nullopt;
    // A point keeps its place along a ray that a matrix moves, so distances carry over unchanged.
    const Ray local{transformPoint(*place.toLocal, ray.origin),
                    transformVector(*place.toLocal, ray.direction)};
    std::optional<SurfaceHit> hit =
        raycastLocal(local, std::max(near->enter, 0.0f), std::min(near->exit, maxDistance));
    if (!hit || hit->distance > maxDistance)
        return std::nullopt;
    // Normals go by the inverse transpose, which also keeps them pointing out under a mirror.
    hit->normal = normalized(glm::transpose(geometry::Mat3(*place.toLocal)) * hit->normal);
    return hit;
}

void Collider::onEnable() {
    physics::liveColliders().emplace_back(this);
}

void Collider::onDisable() {
    // Clears entries that have died as well as this one.
    std::erase_if(physics::liveColliders(),
                  [this](const Ref<Collider>& live) { return !live || live == this; });
}

void Collider::shapeChanged() {
    ++version;
    // No pose matches this unless a node's version is 0, so the next placement() works everything
    // out again.
    placed.poseVersion = 0;
}

const Collider::Placement& Collider::placement() const {
    const Node& owner = node();
    const std::uint32_t pose = owner.poseVersion();
    if (placed.poseVersion == pose)
        return placed;
    const Mat4& matrix = owner.worldMatrix();
    placed.poseVersion = pose;
    placed.bounds = localBounds().transformed(matrix);
    constexpr float flattened = 1e-12f;
    // A flattened matrix has no inverse; an empty `toLocal` makes raycast() miss.
    if (std::abs(glm::determinant(geometry::Mat3(matrix))) > flattened)
        placed.toLocal = glm::inverse(matrix);
    else
        placed.toLocal.reset();
    return placed;
}

} // namespace engine
