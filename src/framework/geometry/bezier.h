#pragma once

#include "engine/math/vector.h"

/// A quadratic curve from `p0` to `p2`, drawn towards `p1`.
struct Bezier {
    Bezier() = default;
    Bezier(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2) : p0(p0), p1(p1), p2(p2) {}

    /// Beyond 0 and 1 the parabola carries on.
    engine::Vec3 GetPointAtTime(float t) const {
        const float squared = t * t;
        return (squared + (1 - 2 * t)) * p0 + (2 * t - 2 * squared) * p1 + squared * p2;
    }

    engine::Vec3 p0;
    engine::Vec3 p1;
    engine::Vec3 p2;
};
