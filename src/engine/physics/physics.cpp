/*
 * Answers ray queries over the live colliders and ties the simulation to the frame. install()
 * hooks both in: step() runs at the fixed steps and notes the time, then update() uses that time
 * to show bodies between steps, and reports a click. The settings are shared by queries and steps,
 * and install() puts them back to their defaults.
 */
#include "engine/physics/physics.h"

#include "engine/core/guard.h"
#include "engine/host/input.h"
#include "engine/physics/live.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/physics/simulation.h"
#include "engine/render/camera.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace engine::physics {
namespace {

struct Settings {
    bool queriesHitTriggers = true;
    Vec3 gravity{0, -9.81f, 0};
    /// Game time of the last fixed step.
    float lastStep = 0;
};

Settings settings;

/// Puts a hit among those found so far, which are in order, nearest first. A full buffer drops its farthest.
void keep(std::span<RaycastHit> hits, int& count, const RaycastHit& hit) {
    // `hits` must have room for at least one, which raycastAll() sees to. When it is full, a tie
    // with the farthest leaves the earlier hit in place.
    const auto capacity = static_cast<int>(hits.size());
    if (count == capacity && hits[capacity - 1].distance <= hit.distance)
        return;
    // Starts at the free slot, or at the farthest hit when full, and moves farther ones up. With
    // room for 3, a hit at 4 turns 2, 5, 9 into 2, 4, 5.
    int place = std::min(count, capacity - 1);
    for (; place > 0 && hits[place - 1].distance > hit.distance; --place)
        hits[place] = hits[place - 1];
    hits[place] = hit;
    count = std::min(count + 1, capacity);
}

/// Tells the listeners on the collider under the pointer, as the main camera sees it, that it went down.
void reportClick() {
    if (!input::pointerPressed())
        return;
    const Camera* camera = Camera::main();
    if (!camera)
        return;
    const auto hit = raycast(camera->screenPointToRay(input::pointer()));
    if (!hit)
        return;
    // Gathered first and held by `Ref`, since a handler may delete or disable other listeners. The
    // raw pointer is used after its `Ref` has been checked.
    std::vector<std::pair<Ref<Component>, ClickListener*>> listeners;
    for (ClickListener* listener : hit->collider->node().getAll<ClickListener>())
        if (auto* component = dynamic_cast<Component*>(listener); component && component->isRunning())
            listeners.emplace_back(component, listener);
    for (const auto& [component, listener] : listeners)
        if (component && component->isRunning())
            guard(describe(*component), [&] { listener->onMouseDown(); });
}

} // namespace

LayerMask defaultRaycastLayers() {
    return LayerMask::except({"Ignore Raycast"});
}

std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    // A buffer of one ends up with the nearest hit.
    RaycastHit nearest;
    if (raycastAll(ray, {&nearest, 1}, maxDistance, layers) == 0)
        return std::nullopt;
    return nearest;
}

int raycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, LayerMask layers) {
    const float length = glm::length(ray.direction);
    // Written this way round, the test turns away a NaN length as well as zero.
    if (hits.empty() || !(length > 0))
        return 0;
    // Distances go in lengths of a unit direction, whatever the ray's own length.
    const Ray unit{ray.origin, ray.direction / length};
    int count = 0;
    for (Collider* collider : liveColliders()) {
        if (!collider || !layers.contains(collider->node().layer()) ||
            (collider->isTrigger() && !settings.queriesHitTriggers))
            continue;
        if (const auto surface = collider->raycast(unit, maxDistance))
            keep(hits, count, {collider, unit.at(surface->distance), surface->normal, surface->distance});
    }
    return count;
}

bool queriesHitTriggers() {
    return settings.queriesHitTriggers;
}

void setQueriesHitTriggers(bool value) {
    settings.queriesHitTriggers = value;
}

Vec3 gravity() {
    return settings.gravity;
}

void setGravity(Vec3 value) {
    settings.gravity = value;
}

void install() {
    registerComponents<BoxCollider, SphereCollider, CapsuleCollider, CylinderCollider, MeshCollider,
                       Rigidbody>();
    settings = Settings();
    frame::add(frame::Step::FixedStep, step);
    frame::add(frame::Step::AfterFixedSteps, update);
    frame::add(frame::Step::ShutDown, simulation::reset);
}

void step() {
    settings.lastStep = time::now();
    simulation::step(time::delta(), settings.gravity);
}

void update() {
    // How far the game has moved on from the last step towards the next: 0.01 s after it, with
    // steps of 0.02 s, gives 0.5.
    simulation::showBetweenSteps(clamp01((time::now() - settings.lastStep) / time::fixedStep()));
    reportClick();
}

} // namespace engine::physics
