/*
 * Paints a sprite or plain colour as a quad, a part of one, a radial fan or nine slices. The area
 * is first fitted to the sprite's aspect if asked; then a whole sprite with a border is sliced and
 * everything else goes through paintPart, so a part-filled sprite ignores its border. Plain colour
 * samples the white spot of the glyph atlas at each corner.
 */
#include "engine/ui/graphics/image.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/graphics/glyph_atlas.h"
#include "engine/ui/graphics/painter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Sprite pixels to canvas units: a sprite of the usual density is drawn one pixel to one unit.
constexpr float unitsPerHundredPixels = 100;

// Sine for x and cosine for y put 0 at the top and turn clockwise: 90 gives (1, 0).
Vec2 direction(float degreesFromTop) {
    const float radians = glm::radians(degreesFromTop);
    return {std::sin(radians), std::cos(radians)};
}

/// Where a line from the centre, going this way, leaves the square from -1 to 1.
Vec2 onSquare(float degreesFromTop) {
    const Vec2 way = direction(degreesFromTop);
    // Dividing by the larger part stretches the line to the nearest side: 45 degrees, about (0.71,
    // 0.71), becomes (1, 1). The larger part is never near zero.
    return way / std::max(std::abs(way.x), std::abs(way.y));
}

} // namespace

void Image::describe(Fields& fields) {
    Graphic::describe(fields);
    fields("sprite", sprite)("preserveAspect", preserveAspect)("borderScale", borderScale)("fill", fill)(
        "fillAmount", fillAmount);
}

void Image::paint(Painter& painter) {
    const Rect area = pictureRect();
    const bool sliced = sprite && sprite->border != Vec4(0);
    if (fill == Fill::Whole && sliced)
        paintSlices(painter, area);
    else
        paintPart(painter, area);
}

void Image::setNativeSize() {
    // A sprite of 200 by 100 pixels at 50 pixels per unit becomes 400 by 200.
    if (sprite)
        rectTransform().setSize(Vec2(sprite->texture->size()) * unitsPerHundredPixels /
                                sprite->pixelsPerUnit);
}

Rect Image::pictureRect() const {
    const Rect& area = rectTransform().rect();
    // Both heights are divided by below, so neither may be zero.
    if (!preserveAspect || !sprite || sprite->texture->height() == 0 || area.height() <= 0)
        return area;
    const float pictureAspect = static_cast<float>(sprite->texture->width()) / sprite->texture->height();
    Vec2 size = area.size();
    // With an aspect of 2, an area of 300 by 100 gives 200 by 100, and one of 100 by 100 gives 100
    // by 50.
    if (size.x / size.y > pictureAspect)
        size.x = size.y * pictureAspect;
    else
        size.y = size.x / pictureAspect;
    const Vec2 pivot = rectTransform().pivot();
    // The pivot shares out the spare room: of 100 units left across, 0.5 leaves 50 on each side
    // and 0 leaves all on the right.
    const Vec2 origin = area.min + (area.size() - size) * pivot;
    return {origin, origin + size};
}

void Image::paintPart(Painter& painter, const Rect& area) const {
    const Texture* texture = sprite ? sprite->texture.get() : &GlyphAtlas::shared().texture();
    const Vec2 white = GlyphAtlas::shared().whiteSpot();
    // Measured against the full area, not the shown part, so a partial fill uncovers the sprite
    // instead of squeezing it. The small floor keeps an empty area from dividing by zero.
    const auto uvAt = [&](Vec2 point) {
        return sprite ? (point - area.min) / glm::max(area.size(), Vec2(1e-6f)) : white;
    };
    const float amount = clamp01(fillAmount);
    if (amount <= 0)
        return;
    Rect shown = area;
    if (fill == Fill::Horizontal)
        shown.max.x = area.min.x + area.width() * amount;
    else if (fill == Fill::Vertical)
        shown.max.y = area.min.y + area.height() * amount;
    // A full radial fill is just the whole quad.
    if (fill != Fill::Radial || amount >= 1) {
        const std::array corners{shown.min, Vec2(shown.max.x, shown.min.y), shown.max,
                                 Vec2(shown.min.x, shown.max.y)};
        painter.quad(corners, {uvAt(corners[0]), uvAt(corners[1]), uvAt(corners[2]), uvAt(corners[3])}, color,
                     texture);
        return;
    }
    // Radial: a fan from the centre, clockwise from the top, through each corner it passes.
    const float end = amount * 360;
    const Vec2 centre = area.center();
    const Vec2 half = area.size() * 0.5f;
    // Scaling by the half size maps the square's corners to the area's, so 45 degrees meets a
    // corner even in a wide rectangle.
    std::vector<Vec2> points{centre, centre + onSquare(0) * half};
    // Without these points the fan would cut across the corners. An amount of 0.5 ends at 180, so
    // it passes 45 and 135 and stops in the middle of the bottom edge.
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < end)
            points.push_back(centre + onSquare(corner) * half);
    points.push_back(centre + onSquare(end) * half);
    std::vector<Vec2> uvs;
    uvs.reserve(points.size());
    for (const Vec2& point : points)
        uvs.push_back(uvAt(point));
    painter.fan(points, uvs, color, texture);
}

void Image::paintSlices(Painter& painter, const Rect& area) const {
    const Vec2 pixels(sprite->texture->size());
    const Vec4 border = sprite->border;
    // From sprite pixels to canvas units. x and z are the widths at the left and right, y and w
    // the heights at the bottom and top.
    Vec4 drawn = border * (unitsPerHundredPixels / sprite->pixelsPerUnit) * borderScale;
    // A rectangle smaller than its borders shrinks them alike, so the corners still meet.
    const float across = drawn.x + drawn.z;
    const float upward = drawn.y + drawn.w;
    // Borders of 30 and 10 in a width of 20 become 15 and 5.
    if (across > area.width() && across > 0) {
        drawn.x *= area.width() / across;
        drawn.z *= area.width() / across;
    }
    if (upward > area.height() && upward > 0) {
        drawn.y *= area.height() / upward;
        drawn.w *= area.height() / upward;
    }
    const std::array xs{area.min.x, area.min.x + drawn.x, area.max.x - drawn.z, area.max.x};
    const std::array ys{area.min.y, area.min.y + drawn.y, area.max.y - drawn.w, area.max.y};
    // The texture is cut at the unshrunk border, so a squeezed corner still shows its whole part
    // of the sprite.
    const std::array us{0.0f, border.x / pixels.x, 1 - border.z / pixels.x, 1.0f};
    const std::array vs{0.0f, border.y / pixels.y, 1 - border.w / pixels.y, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Skips empty strips, such as a side without a border or a middle that the borders
            // have used up.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row])
                continue;
            const Vec2 low(xs[column], ys[row]);
            const Vec2 high(xs[column + 1], ys[row + 1]);
            const Vec2 uvLow(us[column], vs[row]);
            const Vec2 uvHigh(us[column + 1], vs[row + 1]);
            painter.quad({low, {high.x, low.y}, high, {low.x, high.y}},
                         {uvLow, {uvHigh.x, uvLow.y}, uvHigh, {uvLow.x, uvHigh.y}}, color,
                         sprite->texture.get());
        }
}

} // namespace engine
