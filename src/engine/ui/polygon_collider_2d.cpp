#include "engine/ui/polygon_collider_2d.h"

#include "engine/assets/fields.h"

namespace engine {

void PolygonCollider2D::describe(Fields& fields) {
    Component::describe(fields);
    fields("points", points);
}

bool PolygonCollider2D::overlapsPoint(Vec3 worldPoint) const {
    if (points.size() < 3)
        return false;
    const Vec2 point(node().toLocal(worldPoint));
    // Even-odd: a ray to the right crosses the outline an odd number of times from inside.
    bool inside = false;
    for (std::size_t index = 0, previous = points.size() - 1; index < points.size(); previous = index++) {
        const Vec2 a = points[index];
        const Vec2 b = points[previous];
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

} // namespace engine
