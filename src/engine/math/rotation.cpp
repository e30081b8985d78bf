#include "engine/math/rotation.h"

#include <glm/ext/matrix_double3x3.hpp>
#include <glm/ext/quaternion_double.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {
namespace {

/// Below this cosine of the pitch, the turns about y and z are one and the same, and z is taken as 0.
constexpr double poleCosine = 1e-6;

/// An angle of [0, 360), where a hair below 360 reads as 0.
float wrapDegrees(double degrees) {
    const auto wrapped = static_cast<float>(degrees - 360 * std::floor(degrees / 360));
    return wrapped >= 360 || wrapped == 0 ? 0.0f : wrapped;
}

} // namespace

Quat fromEuler(Vec3 degrees) {
    const Quat aboutX = rotationAbout(axis::right, degrees.x);
    const Quat aboutY = rotationAbout(axis::up, degrees.y);
    const Quat aboutZ = rotationAbout(axis::forward, degrees.z);
    return aboutY * aboutX * aboutZ;
}

Vec3 toEuler(Quat rotation) {
    // In doubles: near the poles the angles come from small differences of the quaternion's terms.
    const glm::dmat3 m = glm::mat3_cast(glm::dquat(glm::normalize(rotation)));
    // For m = Ry Rx Rz the forward column is (cos x sin y, -sin x, cos x cos y), and the y terms of the right
    // and up columns are (sin z cos x, cos z cos x).
    const double pitchCosine = std::hypot(m[2].x, m[2].z);
    const double x = std::atan2(-m[2].y, pitchCosine);
    if (pitchCosine < poleCosine) {
        // Looking straight up or down: the right column is (cos y, 0, -sin y) when z is 0.
        return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(std::atan2(-m[0].z, m[0].x))), 0.0f};
    }
    const double y = std::atan2(m[2].x, m[2].z);
    const double z = std::atan2(m[0].y, m[1].y);
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat rotationAbout(Vec3 axis, float degrees) {
    const Vec3 unit = normalized(axis);
    if (unit == Vec3())
        return {};
    return glm::angleAxis(glm::radians(degrees), unit);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 ahead = normalized(forward);
    if (ahead == Vec3())
        return {};
    const Vec3 right = normalized(glm::cross(up, ahead));
    // Looking along `up` leaves no plane to keep y in: turn there the shortest way.
    if (right == Vec3())
        return rotationBetween(axis::forward, ahead);
    return glm::quat_cast(glm::mat3(right, glm::cross(ahead, right), ahead));
}

Quat rotationBetween(Vec3 from, Vec3 to) {
    const Vec3 a = normalized(from);
    const Vec3 b = normalized(to);
    if (a == Vec3() || b == Vec3())
        return {};
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite directions: any axis across them is as short as another.
        Vec3 across = glm::cross(axis::right, a);
        if (squaredLength(across) < 1e-6f)
            across = glm::cross(axis::up, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(across));
    }
    // Half the angle, from the sum of the unit quaternion of the full turn and the identity.
    const Vec3 axis = glm::cross(a, b);
    return glm::normalize(Quat(1 + cosine, axis.x, axis.y, axis.z));
}

Mat4 composeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 matrix = glm::mat4_cast(rotation);
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = Vec4(position, 1);
    return matrix;
}

} // namespace engine
