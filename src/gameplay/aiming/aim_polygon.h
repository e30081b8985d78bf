#pragma once

#include "data/shared_enums.h"
#include "framework/geometry/polygon_2d.h"

enum class PolygonStatus {
    None,
    Enter_Small, ///< The finger has come into the inner area.
    Enter_Big    ///< It has stayed within the outer one since.
};

/// The two areas round the crosshair in which a finger hides it from the player: a small one to come into
/// and a larger one to stay in. They reach further to the side of the holding hand, so the left hand has
/// them mirrored.
class AimPolygon {
public:
    /// The areas are measured in crosshair radii, in world units.
    AimPolygon(float crosshair_radius, Hand handLike);

    void OnHandLikeChanged(Hand handLike);

    /// Moves on by where the finger is now, as an offset in world units from the crosshair, and says where
    /// it is.
    PolygonStatus inPolygon(engine::Vec2 pos);
    /// The finger has gone.
    void Reset() { status = PolygonStatus::None; }
    PolygonStatus currentStatus() const { return status; }

    /// Shows both areas round `v` in the debug view, for one frame.
    void drawPolygon(engine::Vec3 v) const;
    static void DrawLine(engine::Vec3 v3, const Polygon2D& polygon);
    static engine::Vec3 add(engine::Vec3 v3, engine::Vec2 v2) { return {v3.x + v2.x, v3.y + v2.y, v3.z}; }

private:
    Polygon2D righthandPolygonIn;
    Polygon2D righthandPolygonOut;
    Polygon2D lefthandPolygonIn;
    Polygon2D lefthandPolygonOut;
    Polygon2D mPolygonIn;
    Polygon2D mPolygonOut;
    PolygonStatus status = PolygonStatus::None;
};
