/*
 * Filters a mesh's triangles and prepares them for two kinds of ray: against the front faces,
 * through a tree of boxes, and against the convex hull, through its planes. The constructor works
 * in a fixed order: it gathers `corners`, lets grow() build the tree, which also reorders
 * `corners`, and then lets wrap() find the hull. Leaves refer to triangles by their place in
 * `corners`, so that order must not change once the tree stands. Both ray methods just read the
 * result.
 */
#include "engine/physics/collision_mesh.h"

#include "engine/physics/geometry.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

/// A leaf holds this many triangles at most.
constexpr std::uint32_t leafSize = 4;
/// Room for the branches that wait their turn: each fork halves its triangles, so no tree is this deep.
constexpr int deepest = 64;

} // namespace

CollisionMesh::CollisionMesh(std::span<const Vec3> positions, std::span<const std::uint32_t> indices)
    : points(positions.begin(), positions.end()) {
    // One or two indices left over at the end are ignored: 7 indices give two triangles at most.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::array<std::uint32_t, 3> three{indices[i], indices[i + 1], indices[i + 2]};
        if (std::ranges::any_of(three, [&](std::uint32_t index) { return index >= points.size(); }))
            continue;
        const Vec3 a = points[three[0]], b = points[three[1]], c = points[three[2]];
        if (squaredLength(glm::cross(b - a, c - a)) > 0)
            corners.insert(corners.end(), three.begin(), three.end());
    }
    const auto triangles = static_cast<std::uint32_t>(corners.size() / 3);
    // boxOf() reads the first triangle without a check, so an empty mesh must not get that far.
    if (triangles > 0)
        grow(0, triangles);
    box = tree.empty() ? Bounds() : tree.front().box;
    wrap();
}

void CollisionMesh::wrap() {
    if (corners.empty())
        return;
    btConvexHullComputer computer;
    computer.compute(&points.front().x, sizeof(Vec3), static_cast<int>(points.size()), 0, 0);
    Vec3 middle;
    for (int i = 0; i < computer.vertices.size(); ++i) {
        const btVector3& corner = computer.vertices[i];
        outline.emplace_back(corner.x(), corner.y(), corner.z());
        middle += outline.back();
    }
    if (outline.empty())
        return;
    middle /= static_cast<float>(outline.size());
    for (int face = 0; face < computer.faces.size(); ++face) {
        const btConvexHullComputer::Edge& edge = computer.edges[computer.faces[face]];
        const Vec3 a = outline[edge.getSourceVertex()];
        const Vec3 b = outline[edge.getTargetVertex()];
        const Vec3 c = outline[edge.getNextEdgeOfFace()->getTargetVertex()];
        Vec3 normal = normalized(glm::cross(b - a, c - a));
        // The mean of the corners lies within the hull, so a normal that leans towards it points
        // in and is turned round. With the mean at the origin and a = (1, 0, 0), a normal of (-1,
        // 0, 0) gives 1 and becomes (1, 0, 0).
        if (glm::dot(normal, middle - a) > 0)
            normal = -normal;
        if (normal != Vec3())
            faces.push_back({normal, glm::dot(normal, a)});
    }
}

std::optional<SurfaceHit> CollisionMesh::raycastHull(const Ray& ray, float skin, float to) const {
    if (faces.empty())
        return std::nullopt;
    geometry::Passage inside{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                             Vec3()};
    // Cuts the line down by one plane after another: those it goes in through raise `enter`, those
    // it comes out through lower `exit`. For planes at x = 1 and x = -1 with no skin, a ray from x
    // = 3 along -x enters at 2 and exits at 4.
    for (const Plane& face : faces) {
        const float outside = glm::dot(face.normal, ray.origin) - (face.offset + skin);
        const float speed = glm::dot(face.normal, ray.direction);
        if (std::abs(speed) < 1e-12f) {
            if (outside > 0)
                return std::nullopt;
            continue;
        }
        const float crossing = -outside / speed;
        if (speed < 0 && crossing > inside.enter)
            inside = {crossing, inside.exit, face.normal};
        else if (speed > 0)
            inside.exit = std::min(inside.exit, crossing);
    }
    if (inside.enter > inside.exit)
        return std::nullopt;
    return geometry::entry({inside}, to);
}

std::uint32_t CollisionMesh::grow(std::uint32_t first, std::uint32_t count) {
    // An index, not a reference, since growing the children may move the whole tree.
    const auto here = static_cast<std::uint32_t>(tree.size());
    tree.push_back({boxOf(first, count), first, count});
    if (count <= leafSize)
        return here;
    // Split at the middle triangle along the longest side of the box round the triangles' middles.
    Bounds middles{(corner(first, 0) + corner(first, 1) + corner(first, 2)) / 3.0f, Vec3()};
    std::vector<std::pair<Vec3, std::array<std::uint32_t, 3>>> triangles;
    for (std::uint32_t t = first; t < first + count; ++t) {
        const Vec3 middle = (corner(t, 0) + corner(t, 1) + corner(t, 2)) / 3.0f;
        middles.encapsulate(middle);
        triangles.push_back({middle, {corners[t * 3], corners[t * 3 + 1], corners[t * 3 + 2]}});
    }
    const Vec3 size = middles.size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const auto half = triangles.begin() + count / 2;
    // Splitting by count rather than by position halves the triangles even when their middles
    // coincide, so the recursion ends: 10 become 5 and 5, then 2 and 3.
    std::nth_element(triangles.begin(), half, triangles.end(),
                     [axis](const auto& a, const auto& b) { return a.first[axis] < b.first[axis]; });
    for (std::uint32_t i = 0; i < count; ++i)
        std::copy(triangles[i].second.begin(), triangles[i].second.end(), corners.begin() + (first + i) * 3);
    grow(first, count / 2);
    // The right side is evaluated before `tree[here]`, so the reference is taken after the vector
    // has grown. Until now `first` was the first triangle of the whole range.
    tree[here].first = grow(first + count / 2, count - count / 2);
    tree[here].count = 0;
    return here;
}

Bounds CollisionMesh::boxOf(std::uint32_t first, std::uint32_t count) const {
    Bounds around{corner(first, 0), Vec3()};
    for (std::uint32_t t = first; t < first + count; ++t)
        for (int which = 0; which < 3; ++which)
            around.encapsulate(corner(t, which));
    return around;
}

std::optional<SurfaceHit> CollisionMesh::raycast(const Ray& ray, float /*from*/, float to) const {
    std::optional<SurfaceHit> nearest;
    float reach = to;
    std::array<std::uint32_t, deepest> pending;
    std::size_t waiting = 0;
    if (!tree.empty())
        pending[waiting++] = 0;
    while (waiting > 0) {
        const Branch& branch = tree[pending[--waiting]];
        const auto through = geometry::throughBox(ray, branch.box);
        // `reach` drops to the distance of the latest hit, so boxes beyond it are passed over.
        if (!through || through->exit < 0 || through->enter > reach)
            continue;
        if (branch.count == 0) {
            // A fork's left branch follows it in the tree, since it grew first.
            pending[waiting++] = static_cast<std::uint32_t>(&branch - tree.data()) + 1;
            pending[waiting++] = branch.first;
            continue;
        }
        for (std::uint32_t t = branch.first; t < branch.first + branch.count; ++t) {
            const Vec3 a = corner(t, 0);
            const Vec3 ab = corner(t, 1) - a;
            const Vec3 ac = corner(t, 2) - a;
            const Vec3 facing = glm::cross(ab, ac);
            if (glm::dot(ray.direction, facing) >= 0)
                continue; // From behind, or along it.
            const Vec3 p = glm::cross(ray.direction, ac);
            // This divisor is minus the dot product tested above, so it is positive for a front
            // face, rounding aside.
            const float inverse = 1 / glm::dot(ab, p);
            const Vec3 s = ray.origin - a;
            const float u = glm::dot(s, p) * inverse;
            if (u < 0 || u > 1)
                continue;
            const Vec3 q = glm::cross(s, ab);
            const float v = glm::dot(ray.direction, q) * inverse;
            // `u` and `v` weigh the second and third corners, and the first gets the rest: 0.3 and
            // 0.5 leave it 0.2. A negative weight means a point outside the triangle.
            if (v < 0 || u + v > 1)
                continue;
            const float distance = glm::dot(ac, q) * inverse;
            if (distance < 0 || distance > reach)
                continue;
            reach = distance;
            nearest = SurfaceHit{distance, glm::normalize(facing)};
        }
    }
    return nearest;
}

} // namespace engine
