#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/layer.h"

#include <limits>
#include <span>

namespace engine {

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal; ///< A unit vector out of the surface.
    float distance = 0;
};

struct Collision {
    Ref<Collider> other;
    Vec3 point;
    Vec3 normal; ///< Away from `other`.
};

/// A component with this interface hears when its node's body or collider begins to touch another.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void onCollisionEnter(const Collision& collision) = 0;
};

/// A component with this interface hears when the pointer goes down on its node's collider, as the main
/// camera sees it.
class ClickListener {
public:
    virtual ~ClickListener() = default;
    virtual void onMouseDown() = 0;
};

namespace physics {

inline constexpr float unlimited = std::numeric_limits<float>::infinity();

/// All but "Ignore Raycast".
LayerMask defaultRaycastLayers();

/// The nearest collider on a ray, whose direction may have any length. Rays see poses and switches as they
/// are at this moment, and allocate nothing.
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = unlimited,
                                  LayerMask layers = defaultRaycastLayers());

/// Fills `hits` with one hit for each collider on the ray, nearest first, and gives their number. Those
/// that do not fit are the farthest.
int raycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = unlimited,
               LayerMask layers = defaultRaycastLayers());

/// On at first.
bool queriesHitTriggers();
void setQueriesHitTriggers(bool value);

/// (0, -9.81, 0) at first.
Vec3 gravity();
void setGravity(Vec3 value);

// What the engine calls

void install();
/// One fixed step.
void step();
/// Once a frame, after the fixed steps: shows bodies between their last two steps, and reports clicks.
void update();

} // namespace physics
} // namespace engine
