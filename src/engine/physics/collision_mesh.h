#pragma once

#include "engine/physics/collider.h"

#include <cstdint>
#include <span>

namespace engine {

/// The triangles of a mesh as rays and the simulation meet them: from the front only, where
/// cross(b - a, c - a) points.
class CollisionMesh {
public:
    /// Leaves out the triangles that have no area, and the indices that lead nowhere.
    CollisionMesh(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);

    std::span<const Vec3> positions() const { return points; }
    /// Three for each triangle.
    std::span<const std::uint32_t> indices() const { return corners; }
    const Bounds& bounds() const { return box; }

    /// The nearest front face on the ray between `from` and `to`.
    std::optional<SurfaceHit> raycast(const Ray& ray, float from, float to) const;

    /// The corners of the convex hull round all the triangles.
    std::span<const Vec3> hullPoints() const { return outline; }
    /// Where the ray goes into the hull, grown by `skin` all round, no farther than `to`.
    std::optional<SurfaceHit> raycastHull(const Ray& ray, float skin, float to) const;

private:
    struct Branch {
        Bounds box;
        std::uint32_t first = 0; ///< The first triangle of a leaf, or a fork's right branch.
        std::uint32_t count = 0; ///< Triangles of a leaf; 0 for a fork.
    };

    /// Inside where dot(normal, point) <= offset.
    struct Plane {
        Vec3 normal;
        float offset = 0;
    };

    void wrap();
    /// Sorts the triangles from `first` on into a tree of boxes, and gives the number of its branch.
    std::uint32_t grow(std::uint32_t first, std::uint32_t count);
    Bounds boxOf(std::uint32_t first, std::uint32_t count) const;
    Vec3 corner(std::uint32_t triangle, int which) const { return points[corners[triangle * 3 + which]]; }

    std::vector<Vec3> points;
    std::vector<std::uint32_t> corners;
    std::vector<Branch> tree;
    Bounds box;
    std::vector<Vec3> outline;
    std::vector<Plane> faces;
};

} // namespace engine
