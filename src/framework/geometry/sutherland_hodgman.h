#pragma once

#include "engine/math/vector.h"

#include <vector>

namespace QV::Util {

struct Plane {
    /// Any point on it.
    engine::Vec3 pos;
    engine::Vec3 normal;
};

} // namespace QV::Util

/// Clips polygons.
struct SutherlandHodgman {
    using Polygon = std::vector<engine::Vec3>;

    /// Keeps what lies on the side that each plane's normal points to. A vertex on a plane is dropped.
    static Polygon ClipPolygon(Polygon poly, const std::vector<QV::Util::Plane>& clippingPlanes);

    /// Keeps what lies within `poly_2`, which is level and convex, and runs anticlockwise as seen from above.
    static Polygon ClipPolygon(Polygon poly_1, const Polygon& poly_2);
};
