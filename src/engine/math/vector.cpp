#include "engine/math/vector.h"

#include <cmath>

namespace engine {

float angleBetween(Vec3 a, Vec3 b) {
    // The arc tangent keeps its precision for nearly parallel vectors, where the arc cosine has none.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

} // namespace engine
