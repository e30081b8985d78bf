#pragma once

#include "engine/math/bounds.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class CollisionMesh;

/// Where a ray goes into a shape.
struct SurfaceHit {
    float distance = 0; ///< In lengths of the ray's direction.
    Vec3 normal;
};

/// A convex solid: all that lies within `rounding` of the hull of some points.
struct Hull {
    std::vector<Vec3> points;
    float rounding = 0;
};

/// A shape that rays meet and bodies bump into, while it is enabled on an active node. It moves, turns,
/// stretches and mirrors with its node. On or below a `Rigidbody` it is a part of that body.
class Collider : public Component {
public:
    void describe(Fields& fields) override;
    void afterAnimated() override { shapeChanged(); }

    /// Bodies pass through a trigger, and rays do if `physics::queriesHitTriggers` is off.
    bool isTrigger() const { return trigger; }
    void setTrigger(bool value);

    /// The box around it in the world.
    const Bounds& bounds() const { return placement().bounds; }

    /// Where a ray of the world goes into it. A ray that starts inside does not.
    std::optional<SurfaceHit> raycast(const Ray& ray, float maxDistance) const;

    // What the simulation asks

    /// The shape after `matrix` has moved it; a concave one is filled out.
    virtual Hull hull(const Mat4& matrix) const = 0;
    /// The triangles of a shape that need not be convex.
    virtual std::shared_ptr<CollisionMesh> concaveMesh() const { return nullptr; }
    int shapeVersion() const { return version; }

protected:
    void onEnable() override;
    void onDisable() override;
    void shapeChanged();

private:
    struct Placement {
        std::uint32_t poseVersion = 0;
        Bounds bounds;
        std::optional<Mat4> toLocal; ///< None when a zero scale has flattened it.
    };

    // Both are in the node's own space. Nothing of the shape lies on the ray outside [from, to].
    virtual Bounds localBounds() const = 0;
    virtual std::optional<SurfaceHit> raycastLocal(const Ray& ray, float from, float to) const = 0;

    const Placement& placement() const;

    bool trigger = false;
    int version = 0;
    mutable Placement placed;
};

} // namespace engine
