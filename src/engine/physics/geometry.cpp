/*
 * Finds where a line is inside simple solids, as a Passage from entry to exit, and combines those
 * passages. The ray counts as an endless line at first, so `enter` may be negative; both() narrows
 * two passages to what they share, and entry() at last applies the ray's start and reach. The rest
 * tells whether a matrix keeps spheres round, and builds hulls accordingly.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geometry {
namespace {

constexpr float endless = std::numeric_limits<float>::infinity();
// Compared with a speed in throughSlab(), but with a squared length in throughSphere() and
// throughBar().
constexpr float parallel = 1e-12f;

/// Rings and points on each ring of a sampled sphere.
constexpr int sampleRings = 7;
constexpr int samplesPerRing = 12;

/// The two roots of a·t² + 2·b·t + c = 0, smaller first, if it has real ones.
std::optional<std::pair<float, float>> roots(float a, float b, float c) {
    // With b as half the usual middle factor, the 4 and the 2 drop out: a = 1, b = -3, c = 5 gives
    // 9 - 5 = 4, so roots 1 and 5. `a` must be positive for the smaller to come first.
    const float discriminant = b * b - a * c;
    if (discriminant < 0)
        return std::nullopt;
    const float spread = std::sqrt(discriminant);
    return std::pair{(-b - spread) / a, (-b + spread) / a};
}

} // namespace

std::optional<Passage> throughSlab(const Ray& ray, Vec3 center, Vec3 axis, float halfWidth) {
    const float offset = glm::dot(ray.origin - center, axis);
    const float speed = glm::dot(ray.direction, axis);
    if (std::abs(speed) < parallel) {
        if (std::abs(offset) > halfWidth)
            return std::nullopt;
        return Passage{-endless, endless, Vec3()};
    }
    // The sign of `speed` picks the plane met first. From x = 3 along -x, with half width 1 about
    // the origin, near is 2, far is 4 and the normal is +x.
    const float near = (-halfWidth * (speed > 0 ? 1 : -1) - offset) / speed;
    const float far = (halfWidth * (speed > 0 ? 1 : -1) - offset) / speed;
    return Passage{near, far, speed > 0 ? -axis : axis};
}

std::optional<Passage> throughBox(const Ray& ray, const Bounds& box) {
    std::optional<Passage> inside = Passage{-endless, endless, Vec3()};
    for (int i = 0; i < 3 && inside; ++i) {
        Vec3 axis;
        axis[i] = 1;
        inside = both(inside, throughSlab(ray, box.center, axis, box.extents[i]));
    }
    return inside;
}

std::optional<Passage> throughSphere(const Ray& ray, Vec3 center, float radius) {
    const Vec3 offset = ray.origin - center;
    const float a = glm::dot(ray.direction, ray.direction);
    if (a < parallel)
        return std::nullopt;
    const auto hits = roots(a, glm::dot(offset, ray.direction), glm::dot(offset, offset) - radius * radius);
    if (!hits)
        return std::nullopt;
    return Passage{hits->first, hits->second, normalized(offset + ray.direction * hits->first)};
}

std::optional<Passage> throughBar(const Ray& ray, Vec3 center, Vec3 axis, float radius) {
    // Seen along the axis, the bar is a disc, and the ray a ray across it.
    const Vec3 start = ray.origin - center;
    const Vec3 offset = start - axis * glm::dot(start, axis);
    const Vec3 across = ray.direction - axis * glm::dot(ray.direction, axis);
    const float a = glm::dot(across, across);
    // The ray runs along the bar, so it is inside for its whole length or not at all.
    if (a < parallel) {
        if (glm::dot(offset, offset) > radius * radius)
            return std::nullopt;
        return Passage{-endless, endless, Vec3()};
    }
    const auto hits = roots(a, glm::dot(offset, across), glm::dot(offset, offset) - radius * radius);
    if (!hits)
        return std::nullopt;
    return Passage{hits->first, hits->second, normalized(offset + across * hits->first)};
}

std::optional<Passage> both(const std::optional<Passage>& a, const std::optional<Passage>& b) {
    if (!a || !b)
        return std::nullopt;
    // The line is inside both once it has entered the later one, whose face gives the normal: 2 to
    // 4 and 3 to 7 share 3 to 4.
    const Passage& later = a->enter >= b->enter ? *a : *b;
    Passage result{later.enter, std::min(a->exit, b->exit), later.normal};
    if (result.enter > result.exit)
        return std::nullopt;
    return result;
}

std::optional<SurfaceHit> entry(std::initializer_list<std::optional<Passage>> solids, float to) {
    std::optional<SurfaceHit> first;
    for (const std::optional<Passage>& solid : solids) {
        if (!solid || solid->exit < 0)
            continue;
        // Starting inside one solid voids hits on the others too, even one already found.
        if (solid->enter < 0)
            return std::nullopt;
        if (solid->enter <= to && (!first || solid->enter < first->distance))
            first = SurfaceHit{solid->enter, solid->normal};
    }
    return first;
}

std::optional<float> evenScale(const Mat4& matrix) {
    const Mat3 linear(matrix);
    const float scale = glm::length(linear[0]);
    constexpr float tolerance = 1e-4f;
    for (int i = 0; i < 3; ++i) {
        // The tolerance goes with the scale, so small and large matrices are judged alike; scales
        // of 2, 2 and 3 give none.
        if (std::abs(glm::length(linear[i]) - scale) > tolerance * scale)
            return std::nullopt;
        if (std::abs(glm::dot(linear[i], linear[(i + 1) % 3])) > tolerance * scale * scale)
            return std::nullopt;
    }
    return scale;
}

Hull roundHull(const Mat4& matrix, std::initializer_list<Vec3> spine, float radius) {
    Hull hull;
    if (const auto scale = evenScale(matrix)) {
        for (const Vec3& point : spine)
            hull.points.push_back(transformPoint(matrix, point));
        hull.rounding = radius * *scale;
        return hull;
    }
    constexpr float pi = 3.14159265f;
    for (const Vec3& point : spine) {
        hull.points.push_back(transformPoint(matrix, point + Vec3(0, radius, 0)));
        hull.points.push_back(transformPoint(matrix, point - Vec3(0, radius, 0)));
        // The poles went in above as single points, since a ring there would repeat one point 12
        // times. Six rings of 12 and two poles make 74 points for each point of the spine.
        for (int ring = 1; ring < sampleRings; ++ring) {
            const float latitude = pi * static_cast<float>(ring) / sampleRings;
            for (int i = 0; i < samplesPerRing; ++i) {
                const float longitude = 2 * pi * static_cast<float>(i) / samplesPerRing;
                const Vec3 onSphere(std::sin(latitude) * std::cos(longitude), std::cos(latitude),
                                    std::sin(latitude) * std::sin(longitude));
                hull.points.push_back(transformPoint(matrix, point + onSphere * radius));
            }
        }
    }
    return hull;
}

} // namespace engine::geometry
