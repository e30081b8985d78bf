/*
 * Turns simple shapes into hull points for the simulation and tests rays against them. `hull`
 * gives its points already moved by the caller's matrix, while `raycastLocal` works on the unmoved
 * shape: it finds where the ray passes through each part and lets `geometry::entry` choose the
 * hit, no farther than `to`. Each `setShape` stores all its values before it calls `shapeChanged`.
 */
#include "engine/physics/shape_colliders.h"

#include "engine/assets/fields.h"
#include "engine/physics/geometry.h"

#include <cmath>

namespace engine {
namespace {

/// Points on each rim of a cylinder's hull.
constexpr int rimPoints = 24;

} // namespace

void BoxCollider::describe(Fields& fields) {
    Collider::describe(fields);
    fields("center", center)("size", size);
}

void BoxCollider::setShape(Vec3 newCenter, Vec3 newSize) {
    center = newCenter;
    size = newSize;
    shapeChanged();
}

Hull BoxCollider::hull(const Mat4& matrix) const {
    Hull hull;
    // Each corner is moved by itself, so a turned or unevenly scaled box keeps its true form
    // rather than growing to an upright one.
    for (const Vec3& corner : localBounds().corners())
        hull.points.push_back(transformPoint(matrix, corner));
    return hull;
}

std::optional<SurfaceHit> BoxCollider::raycastLocal(const Ray& ray, float /*from*/, float to) const {
    return geometry::entry({geometry::throughBox(ray, localBounds())}, to);
}

void SphereCollider::describe(Fields& fields) {
    Collider::describe(fields);
    fields("center", center)("radius", radius);
}

void SphereCollider::setShape(Vec3 newCenter, float newRadius) {
    center = newCenter;
    radius = newRadius;
    shapeChanged();
}

Hull SphereCollider::hull(const Mat4& matrix) const {
    // One point and a radius are enough: the simulation uses a hull's rounding as the Bullet
    // margin.
    return geometry::roundHull(matrix, {center}, radius);
}

std::optional<SurfaceHit> SphereCollider::raycastLocal(const Ray& ray, float /*from*/, float to) const {
    return geometry::entry({geometry::throughSphere(ray, center, radius)}, to);
}

void RodCollider::describe(Fields& fields) {
    Collider::describe(fields);
    fields("center", center)("radius", radius)("height", height)("direction", direction);
}

void RodCollider::setShape(Vec3 newCenter, float newRadius, float newHeight, Direction newDirection) {
    center = newCenter;
    radius = newRadius;
    height = newHeight;
    direction = newDirection;
    shapeChanged();
}

Vec3 RodCollider::along(int turns) const {
    Vec3 unit;
    // Wraps round the axes: for Z (2), turns 0, 1 and 2 give Z, X and Y. `turns` must not be
    // negative.
    unit[(static_cast<int>(direction) + turns) % 3] = 1;
    return unit;
}

Hull CapsuleCollider::hull(const Mat4& matrix) const {
    // With height 2 and radius 0.5 the ball centres lie 0.5 either side of `center`, and the tips
    // 1. If the height is at most twice the radius, both centres coincide and a ball is left.
    const Vec3 shaft = along() * halfShaft();
    return geometry::roundHull(matrix, {center - shaft, center + shaft}, radius);
}

std::optional<SurfaceHit> CapsuleCollider::raycastLocal(const Ray& ray, float /*from*/, float to) const {
    // The first way into any of its three parts is the way into the whole.
    const Vec3 shaft = along() * halfShaft();
    // The bar is cut off at the ball centres. Its flat ends lie inside the balls, so they never
    // come first.
    const auto middle = geometry::both(geometry::throughBar(ray, center, along(), radius),
                                       geometry::throughSlab(ray, center, along(), halfShaft()));
    return geometry::entry({geometry::throughSphere(ray, center - shaft, radius),
                            geometry::throughSphere(ray, center + shaft, radius), middle},
                           to);
}

Hull CylinderCollider::hull(const Mat4& matrix) const {
    // The rims' polygons go round the circles, so that the hull holds all of the cylinder.
    constexpr float pi = 3.14159265f;
    // A polygon with its corners on the circle would cut inside it between them. With 24 points
    // the corners move out by 1 / cos(7.5°), about 0.9%, so that the sides touch the circle.
    const float reach = radius / std::cos(pi / rimPoints);
    Hull hull;
    for (const float end : {-height / 2, height / 2})
        for (int i = 0; i < rimPoints; ++i) {
            // Steps of 15 degrees; the last is 345, so no point comes twice.
            const float angle = 2 * pi * static_cast<float>(i) / rimPoints;
            const Vec3 rim =
                center + along() * end + (along(1) * std::cos(angle) + along(2) * std::sin(angle)) * reach;
            hull.points.push_back(transformPoint(matrix, rim));
        }
    return hull;
}

std::optional<SurfaceHit> CylinderCollider::raycastLocal(const Ray& ray, float /*from*/, float to) const {
    // Rays meet the true round side, slightly inside the polygon that bodies collide with.
    return geometry::entry({geometry::both(geometry::throughBar(ray, center, along(), radius),
                                           geometry::throughSlab(ray, center, along(), height / 2))},
                           to);
}

} // namespace engine
