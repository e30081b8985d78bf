#pragma once

#include "engine/math/vector.h"

#include <vector>

/// An area of the plane.
class Polygon2D {
public:
    explicit Polygon2D(std::vector<engine::Vec2> vertices = {}) : _verticles(std::move(vertices)) {}

    const std::vector<engine::Vec2>& Vects() const { return _verticles; }

    /// By the even-odd rule.
    bool PointInPolygon(engine::Vec2 point) const;

private:
    std::vector<engine::Vec2> _verticles;
};

/// An area mirrored for the left hand.
class Inverse_Polygon2D final : public Polygon2D {
public:
    /// Negates each x.
    static Inverse_Polygon2D create(std::vector<engine::Vec2> vertices);

private:
    using Polygon2D::Polygon2D;
};
