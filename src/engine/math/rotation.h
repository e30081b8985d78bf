#pragma once

#include "engine/math/vector.h"

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/mat4x4.hpp>

/// Angles are degrees. Positive x pitches down and positive y turns right.
namespace engine {

using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Turns about z, then x, then y.
Quat fromEuler(Vec3 degrees);

/// Each angle is in [0, 360).
Vec3 toEuler(Quat rotation);

/// An angle of `toEuler` as the shorter way round: 350 gives -10.
constexpr float signedAngle(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

Quat rotationAbout(Vec3 axis, float degrees);

/// Points z along `forward`, with y as near to `up` as it can be. A zero `forward` gives no rotation.
Quat lookRotation(Vec3 forward, Vec3 up = axis::up);

/// The shortest turn that takes one direction to another.
Quat rotationBetween(Vec3 from, Vec3 to);

/// Scales, then rotates, then moves.
Mat4 composeMatrix(Vec3 position, Quat rotation, Vec3 scale);

inline Vec3 transformPoint(const Mat4& matrix, Vec3 point) {
    return matrix * Vec4(point, 1);
}

inline Vec3 transformVector(const Mat4& matrix, Vec3 vector) {
    return matrix * Vec4(vector, 0);
}

} // namespace engine
