/*
 * Builds a CollisionMesh from the chosen mesh and answers shape queries from it, by its triangles
 * or its hull. rebuild() runs on enabling and on setMesh(); switching `convex` or `inflated` just
 * voids the cached placement, as both forms are ready in `triangles`. Without `triangles` the
 * shape is empty and rays miss it.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/assets/fields.h"
#include "engine/physics/collision_mesh.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

/// How thick the skin of an inflated hull is.
constexpr float skinThickness = 0.01f;

} // namespace

void MeshCollider::describe(Fields& fields) {
    Collider::describe(fields);
    fields("mesh", ownMesh)("convex", convex)("inflated", inflated);
}

std::shared_ptr<Mesh> MeshCollider::mesh() const {
    if (ownMesh)
        return ownMesh;
    const MeshRenderer* renderer = node().get<MeshRenderer>();
    return renderer ? renderer->mesh : nullptr;
}

void MeshCollider::setMesh(std::shared_ptr<Mesh> mesh) {
    ownMesh = std::move(mesh);
    rebuild();
}

void MeshCollider::setConvex(bool value) {
    convex = value;
    shapeChanged();
}

void MeshCollider::setInflated(bool value) {
    inflated = value;
    shapeChanged();
}

Hull MeshCollider::hull(const Mat4& matrix) const {
    Hull hull;
    if (!triangles)
        return hull;
    for (const Vec3& point : triangles->hullPoints())
        hull.points.push_back(transformPoint(matrix, point));
    hull.rounding = inflated ? skinThickness : 0;
    return hull;
}

void MeshCollider::onEnable() {
    // The triangles must be there before the base class puts the collider among the live ones.
    rebuild();
    Collider::onEnable();
}

Bounds MeshCollider::localBounds() const {
    if (!triangles)
        return {};
    Bounds bounds = triangles->bounds();
    // Collider::raycast() clips rays to this box first, so it has to hold the skin too.
    if (convex && inflated)
        bounds.extents += skinThickness;
    return bounds;
}

std::optional<SurfaceHit> MeshCollider::raycastLocal(const Ray& ray, float from, float to) const {
    if (!triangles)
        return std::nullopt;
    if (convex)
        return triangles->raycastHull(ray, inflated ? skinThickness : 0, to);
    return triangles->raycast(ray, from, to);
}

void MeshCollider::rebuild() {
    const std::shared_ptr<Mesh> source = mesh();
    // The positions and indices are copied, so later changes to the mesh show after the next
    // rebuild().
    triangles = source ? std::make_shared<CollisionMesh>(source->positions, source->indices) : nullptr;
    shapeChanged();
}

} // namespace engine
