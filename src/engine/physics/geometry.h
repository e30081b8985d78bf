#pragma once

// The solids that colliders are made of, and how rays pass through them. Only the physics folder includes
// this.

#include "engine/math/bounds.h"
#include "engine/physics/collider.h"

#include <glm/mat3x3.hpp>

#include <initializer_list>
#include <optional>

namespace engine::geometry {

using Mat3 = glm::mat3;

/// Where an endless line, running along a ray, is inside a solid: from `enter` to `exit`, in lengths of the
/// ray's direction. `normal` points out of the face through which it enters.
struct Passage {
    float enter = 0;
    float exit = 0;
    Vec3 normal;
};

/// Between two planes: those through `center` ± `axis` * `halfWidth`, where `axis` is a unit vector.
std::optional<Passage> throughSlab(const Ray& ray, Vec3 center, Vec3 axis, float halfWidth);
std::optional<Passage> throughBox(const Ray& ray, const Bounds& box);
std::optional<Passage> throughSphere(const Ray& ray, Vec3 center, float radius);
/// A round bar without ends, about the unit vector `axis`.
std::optional<Passage> throughBar(const Ray& ray, Vec3 center, Vec3 axis, float radius);
/// Inside both.
std::optional<Passage> both(const std::optional<Passage>& a, const std::optional<Passage>& b);

/// Where a ray that starts outside all of the solids first goes into one, no farther than `to`. A ray that
/// starts inside any of them meets nothing.
std::optional<SurfaceHit> entry(std::initializer_list<std::optional<Passage>> solids, float to);

/// The linear part of a matrix, as a uniform scale times a turn that may be mirrored; none when it stretches
/// unevenly or shears.
std::optional<float> evenScale(const Mat4& matrix);

/// The points of `spine`, moved by `matrix` and rounded by `radius`. Under an uneven stretch the roundness
/// is sampled into points, which the stretch then moves.
Hull roundHull(const Mat4& matrix, std::initializer_list<Vec3> spine, float radius);

} // namespace engine::geometry
