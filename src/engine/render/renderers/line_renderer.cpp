#include "engine/render/renderers/line_renderer.h"

#include "engine/assets/fields.h"

#include <algorithm>

namespace engine {
namespace {

/// How far along each point lies, from 0 at the start to 1 at the end.
std::vector<float> fractionsAlong(const std::vector<Vec3>& points) {
    std::vector<float> along(points.size());
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
    if (const float total = along.back(); total > 0)
        for (float& fraction : along)
            fraction /= total;
    return along;
}

/// The way the band runs at a point: between its neighbours, so that corners share their vertices.
Vec3 tangentAt(const std::vector<Vec3>& points, std::size_t i) {
    const Vec3& before = points[i == 0 ? 0 : i - 1];
    const Vec3& after = points[std::min(i + 1, points.size() - 1)];
    return normalized(after - before);
}

/// Across the band, square to both its way and the line of sight, so that the band shows its face.
Vec3 acrossAt(Vec3 point, Vec3 tangent, const Node& eye) {
    const Vec3 across = normalized(glm::cross(tangent, eye.position() - point));
    // Seen end on, any side will do; the camera's own facing keeps it steady.
    return squaredLength(across) > 0 ? across : normalized(glm::cross(tangent, eye.forward()));
}

} // namespace

void RibbonRenderer::describe(Fields& fields) {
    Renderer::describe(fields);
    fields("startColor", startColor)("endColor", endColor)("startWidth", startWidth)("endWidth", endWidth)(
        "widthCurve", widthCurve);
}

float RibbonRenderer::widthAt(float along) const {
    return (startWidth + (endWidth - startWidth) * along) *
           (widthCurve.empty() ? 1 : widthCurve.evaluate(along));
}

Bounds RibbonRenderer::bounds() const {
    const std::vector<Vec3> points = worldPoints();
    if (points.empty())
        return {node().position(), {}};
    const std::vector<float> along = fractionsAlong(points);
    Bounds box{points.front(), {}};
    for (std::size_t i = 0; i < points.size(); ++i)
        box.encapsulate(Bounds{points[i], Vec3(widthAt(along[i]) * 0.5f)});
    return box;
}

Renderer::Geometry RibbonRenderer::geometry(const Node& eye) {
    std::vector<Vec3> points = worldPoints();
    // Two points in one place have no way between them.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 2)
        return {};
    const std::vector<float> along = fractionsAlong(points);
    band.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float t = along[i];
        const Vec3 half = acrossAt(points[i], tangentAt(points, i), eye) * (widthAt(t) * 0.5f);
        const Pixel color = Pixel::of(startColor + (endColor - startColor) * t);
        band.positions.insert(band.positions.end(), {points[i] - half, points[i] + half});
        band.uvs.insert(band.uvs.end(), {{t, 0}, {t, 1}});
        band.colors.insert(band.colors.end(), {color, color});
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        // Clockwise as the eye sees it: this point's two sides, then the next point's.
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 3, d = a + 2;
        band.indices.insert(band.indices.end(), {a, b, c, a, c, d});
    }
    band.recalculateBounds();
    return {&band};
}

void LineRenderer::describe(Fields& fields) {
    RibbonRenderer::describe(fields);
    fields("positions", positions)("useWorldSpace", useWorldSpace);
}

std::vector<Vec3> LineRenderer::worldPoints() const {
    if (useWorldSpace)
        return positions;
    std::vector<Vec3> points;
    points.reserve(positions.size());
    for (const Vec3& position : positions)
        points.push_back(node().toWorld(position));
    return points;
}

} // namespace engine
