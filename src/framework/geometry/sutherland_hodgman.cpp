#include "framework/geometry/sutherland_hodgman.h"

#include "framework/geometry/math3d.h"

namespace {

using Polygon = SutherlandHodgman::Polygon;

engine::Vec3 crossing(const QV::Util::Plane& plane, engine::Vec3 from, engine::Vec3 to) {
    return Intersections::GetRayPlaneIntersectionCoordinate(plane.pos, plane.normal, from,
                                                            engine::normalized(to - from));
}

/// What of the outline lies on the positive side of the plane. A vertex exactly on it is not kept.
Polygon clipBy(const Polygon& poly, const QV::Util::Plane& plane) {
    Polygon kept;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const engine::Vec3& first = poly[i];
        const engine::Vec3& second = poly[(i + 1) % poly.size()];
        const float firstSide = Geometry::DistanceFromPointToPlane(plane.normal, plane.pos, first);
        const float secondSide = Geometry::DistanceFromPointToPlane(plane.normal, plane.pos, second);
        if (firstSide > 0 && secondSide > 0) {
            kept.push_back(second);
        } else if (firstSide < 0 && secondSide > 0) {
            kept.push_back(crossing(plane, first, second));
            kept.push_back(second);
        } else if (firstSide > 0 && secondSide < 0) {
            kept.push_back(crossing(plane, first, second));
        }
    }
    return kept;
}

} // namespace

Polygon SutherlandHodgman::ClipPolygon(Polygon poly, const std::vector<QV::Util::Plane>& clippingPlanes) {
    for (const QV::Util::Plane& plane : clippingPlanes)
        poly = clipBy(poly, plane);
    return poly;
}

Polygon SutherlandHodgman::ClipPolygon(Polygon poly_1, const Polygon& poly_2) {
    std::vector<QV::Util::Plane> planes;
    planes.reserve(poly_2.size());
    for (std::size_t i = 0; i < poly_2.size(); ++i) {
        const engine::Vec3& a = poly_2[i];
        const engine::Vec3& b = poly_2[(i + 1) % poly_2.size()];
        // Turned a quarter about y from the edge, in the level plane, towards the inside.
        const engine::Vec3 inwards = engine::normalized(engine::Vec3(-(b.z - a.z), 0, b.x - a.x));
        planes.push_back({(a + b) * 0.5f, inwards});
    }
    return ClipPolygon(std::move(poly_1), planes);
}
