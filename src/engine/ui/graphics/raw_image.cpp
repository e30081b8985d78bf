/*
 * Paints a rectangle of its node as a tinted picture, handing the painter a plain fill without a
 * texture, one quad, or a fan in the shape of an ellipse. Positions are in the node's own space
 * and texture coordinates come from `uvRect`.
 */
#include "engine/ui/graphics/raw_image.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/graphics/painter.h"

#include <numbers>

namespace engine {
namespace {

/// Enough that the edge of a round picture looks smooth at the sizes the game shows them.
constexpr int ellipseCorners = 64;

} // namespace

void RawImage::describe(Fields& fields) {
    Graphic::describe(fields);
    fields("texture", texture)("uvRect", uvRect)("round", round);
}

void RawImage::paint(Painter& painter) {
    const Rect& area = rectTransform().rect();
    const Vec2 uvMin(uvRect.x, uvRect.y);
    const Vec2 uvSize(uvRect.z, uvRect.w);
    if (!texture) {
        painter.fill(area, color);
        return;
    }
    if (!round) {
        painter.quad({area.min, {area.max.x, area.min.y}, area.max, {area.min.x, area.max.y}},
                     {uvMin, uvMin + Vec2(uvSize.x, 0), uvMin + uvSize, uvMin + Vec2(0, uvSize.y)}, color,
                     texture.get());
        return;
    }
    // The fan starts at the centre; the loop runs to `ellipseCorners` inclusive, so the rim's
    // first point comes again at the end and closes the ellipse.
    std::vector<Vec2> points{area.center()};
    std::vector<Vec2> uvs{uvMin + uvSize * 0.5f};
    for (int corner = 0; corner <= ellipseCorners; ++corner) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(corner) / ellipseCorners;
        // Moves the unit circle into shares from 0 to 1: angle 0 gives (1, 0.5), the middle of the
        // right edge, in rectangle and texture alike.
        const Vec2 share = Vec2(std::cos(angle), std::sin(angle)) * 0.5f + 0.5f;
        points.push_back(area.min + area.size() * share);
        uvs.push_back(uvMin + uvSize * share);
    }
    painter.fan(points, uvs, color, texture.get());
}

} // namespace engine
