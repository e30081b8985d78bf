#pragma once

#include "engine/physics/collider.h"

namespace engine {

class Mesh;

/// The front faces of a mesh, or its convex hull. With no mesh of its own it takes that of its node's
/// `MeshRenderer`, enabled or not. As a part of a moving body it always collides as its hull.
class MeshCollider final : public Collider {
public:
    void describe(Fields& fields) override;

    std::shared_ptr<Mesh> mesh() const;
    void setMesh(std::shared_ptr<Mesh> mesh);

    bool isConvex() const { return convex; }
    void setConvex(bool value);
    /// Gives the hull a thin skin, so that even a flat sliver is a solid.
    void setInflated(bool value);

    Hull hull(const Mat4& matrix) const override;
    std::shared_ptr<CollisionMesh> concaveMesh() const override { return convex ? nullptr : triangles; }

private:
    void onEnable() override;
    Bounds localBounds() const override;
    std::optional<SurfaceHit> raycastLocal(const Ray& ray, float from, float to) const override;
    void rebuild();

    std::shared_ptr<Mesh> ownMesh;
    bool convex = false;
    bool inflated = false;
    std::shared_ptr<CollisionMesh> triangles;
};

} // namespace engine
