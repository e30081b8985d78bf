/*
 * Tracks whether a point is in an aiming area that is entered through a small polygon and left
 * through a larger one. The constructor scales both outlines by the crosshair radius and derives
 * the left hand's from the right's; a change of hand picks the pair in use. The answer depends on
 * earlier calls, because `status` decides which polygon is tested next.
 */
#include "gameplay/aiming/aim_polygon.h"

#include "engine/render/render.h"

#include <array>

namespace {

// The outlines of the right hand's areas, in crosshair radii before they are stretched.
constexpr std::array<engine::Vec2, 8> innerOutline{{
    {1, 0},
    {0, 2},
    {-1.3f, 2.1f},
    {-1.8f, 1.8f},
    {-2.1f, 1},
    {-1.3f, 0},
    {-0.4f, -0.5f},
    {0, -0.6f},
}};
constexpr float innerStretch = 1.6f;

constexpr std::array<engine::Vec2, 12> outerOutline{{
    {2, 0},
    {1.5f, 1.5f},
    {0, 2},
    {-1.3f, 2.1f},
    {-1.8f, 1.8f},
    {-2.1f, 1},
    {-2, 0},
    {-2.1f, -1},
    {-1.8f, -1.8f},
    {-1.3f, -2.1f},
    {0, -2},
    {1.5f, -1.5f},
}};
constexpr float outerStretch = 2.6f;

template <std::size_t count>
std::vector<engine::Vec2> scaled(const std::array<engine::Vec2, count>& outline, float factor) {
    std::vector<engine::Vec2> vertices;
    vertices.reserve(outline.size());
    for (const engine::Vec2& vertex : outline)
        vertices.push_back(vertex * factor);
    return vertices;
}

} // namespace

// The left hand's polygons read the right hand's, so the class must declare the right hand's
// first.
AimPolygon::AimPolygon(float crosshair_radius, Hand handLike)
    : righthandPolygonIn(scaled(innerOutline, innerStretch * crosshair_radius)),
      righthandPolygonOut(scaled(outerOutline, outerStretch * crosshair_radius)),
      lefthandPolygonIn(Inverse_Polygon2D::create(righthandPolygonIn.Vects())),
      lefthandPolygonOut(Inverse_Polygon2D::create(righthandPolygonOut.Vects())) {
    OnHandLikeChanged(handLike);
}

// Leaves `status` alone: a point that was inside is next tested against the new hand's outer
// polygon.
void AimPolygon::OnHandLikeChanged(Hand handLike) {
    const bool right = handLike == Hand::RightHand;
    mPolygonIn = right ? righthandPolygonIn : lefthandPolygonIn;
    mPolygonOut = right ? righthandPolygonOut : lefthandPolygonOut;
}

// The gap between the polygons stops flicker at the edge. For the right hand and a radius of 10,
// the point (30, 0) lies beyond the inner tip at 16 but within the outer one at 52, so it cannot
// enter, yet stays in once entered. Entering gives `Enter_Small`, and later calls inside give
// `Enter_Big`.
PolygonStatus AimPolygon::inPolygon(engine::Vec2 pos) {
    if (status == PolygonStatus::None)
        status = mPolygonIn.PointInPolygon(pos) ? PolygonStatus::Enter_Small : PolygonStatus::None;
    else
        status = mPolygonOut.PointInPolygon(pos) ? PolygonStatus::Enter_Big : PolygonStatus::None;
    return status;
}

void AimPolygon::drawPolygon(engine::Vec3 v) const {
    DrawLine(v, mPolygonIn);
    DrawLine(v, mPolygonOut);
}

void AimPolygon::DrawLine(engine::Vec3 v3, const Polygon2D& polygon) {
    const std::vector<engine::Vec2>& vertices = polygon.Vects();
    // j trails i and starts at the last vertex, so the first line drawn closes the outline.
    for (std::size_t i = 0, j = vertices.size() - 1; i < vertices.size(); j = i++)
        engine::render::debugLine(add(v3, vertices[j]), add(v3, vertices[i]), engine::colors::red);
}
