#include "engine/math/bounds.h"

namespace engine {

std::array<Vec3, 8> Bounds::corners() const {
    std::array<Vec3, 8> result;
    // Bit 0 of the index picks the high x, bit 1 the high y and bit 2 the high z.
    for (std::size_t i = 0; i < result.size(); ++i) {
        const Vec3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        result[i] = center + extents * sign;
    }
    return result;
}

void Bounds::encapsulate(Vec3 point) {
    *this = between(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::encapsulate(const Bounds& other) {
    *this = between(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::transformed(const Mat4& matrix) const {
    // Each new half-size is what the old ones add up to along that axis, whatever their signs.
    Vec3 reach;
    for (int column = 0; column < 3; ++column)
        reach += glm::abs(Vec3(matrix[column])) * extents[column];
    return {transformPoint(matrix, center), reach};
}

} // namespace engine
