#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

/// Space is left-handed: x right, y up, z forward.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
} // namespace axis

struct Ray {
    Vec3 origin;
    Vec3 direction = axis::forward;

    Vec3 at(float distance) const { return origin + direction * distance; }
};

constexpr float clamp01(float value) {
    return value < 0 ? 0 : value > 1 ? 1 : value;
}

/// Goes from `from` to `to` as `t` goes from 0 to 1, and no further.
template <class T>
constexpr T lerpClamped(const T& from, const T& to, float t) {
    return from + (to - from) * clamp01(t);
}

template <int size>
float squaredLength(const glm::vec<size, float>& vector) {
    return glm::dot(vector, vector);
}

/// The unit vector, or zero for a vector too short to have a direction.
template <int size>
glm::vec<size, float> normalized(const glm::vec<size, float>& vector) {
    const float length = glm::length(vector);
    return length > 0.00001f ? vector / length : glm::vec<size, float>();
}

/// The vector, shortened to `maxLength` if it is longer.
template <int size>
glm::vec<size, float> clampLength(const glm::vec<size, float>& vector, float maxLength) {
    return glm::length(vector) > maxLength ? normalized(vector) * maxLength : vector;
}

inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
    return from + clampLength(to - from, maxDistance);
}

/// In degrees, from 0 to 180.
float angleBetween(Vec3 a, Vec3 b);

} // namespace engine
