#pragma once

#include "engine/math/rotation.h"

#include <array>

namespace engine {

/// A box along the axes. The default is the point at the origin.
struct Bounds {
    Vec3 center;
    Vec3 extents; ///< Half the size.

    static Bounds between(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    std::array<Vec3, 8> corners() const;

    void encapsulate(Vec3 point);
    void encapsulate(const Bounds& other);

    /// The smallest box along the axes that holds this one after `matrix` has moved it.
    Bounds transformed(const Mat4& matrix) const;
};

/// A rectangle along the axes, with y up.
struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }

    bool operator==(const Rect&) const = default;
};

} // namespace engine
