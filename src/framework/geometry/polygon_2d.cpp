#include "framework/geometry/polygon_2d.h"

#include <algorithm>

bool Polygon2D::PointInPolygon(engine::Vec2 point) const {
    // A ray from the point towards smaller x crosses the outline an odd number of times from inside. Each
    // edge runs from the trailing vertex j to vertex i, and counts once even where the ray meets a vertex.
    bool inside = false;
    for (std::size_t i = 0, j = _verticles.size() - 1; i < _verticles.size(); j = i++) {
        const engine::Vec2 a = _verticles[i];
        const engine::Vec2 b = _verticles[j];
        const bool straddles = (point.y > a.y) != (point.y > b.y);
        if (straddles && point.x > a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside;
}

Inverse_Polygon2D Inverse_Polygon2D::create(std::vector<engine::Vec2> vertices) {
    std::ranges::for_each(vertices, [](engine::Vec2& vertex) { vertex.x = -vertex.x; });
    return Inverse_Polygon2D(std::move(vertices));
}
