/*
 * Gathers painted shapes into batches by texture and clip, then joins them into one vertex list
 * and one index list. begin sets the transform, tint and clip for the shapes that follow; fan
 * places their points on the canvas, and add drops what cannot be seen and gives the rest to a
 * batch. A shape may join an earlier batch only where that does not change what covers what.
 * finish lays the batches end to end and leaves none open.
 */
#include "engine/ui/graphics/painter.h"

#include "engine/ui/graphics/glyph_atlas.h"
#include "engine/ui/graphics/graphic.h"

#include <algorithm>

namespace engine {
namespace {

/// How far back a shape looks for a batch of its texture to join.
constexpr int batchesLookedBack = 8;

// Strict, so rectangles that only share an edge do not overlap and neighbouring panels can still
// be batched past each other.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Needs at least one point, which starts the bounds; depth is ignored.
Rect boundsOf(std::span<const Vec3> points) {
    Rect bounds{Vec2(points[0]), Vec2(points[0])};
    for (const Vec3& point : points) {
        bounds.min = glm::min(bounds.min, Vec2(point));
        bounds.max = glm::max(bounds.max, Vec2(point));
    }
    return bounds;
}

std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    const Rect both{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Areas that merely touch have nothing in common to draw.
    if (both.min.x >= both.max.x || both.min.y >= both.max.y)
        return std::nullopt;
    return both;
}

} // namespace

Painter::Painter(ToPixels toPixels, bool snaps) : toPixels(std::move(toPixels)), snaps(snaps) {}

void Painter::begin(const Graphic& graphic, const Inherited& inherited) {
    toCanvas = inherited.worldToCanvas * graphic.node().worldMatrix();
    tint = inherited.tint;
    clip = inherited.clip;
}

// The fan makes the triangles 0 1 2 and 0 2 3, so the corners must go round the shape in order.
void Painter::quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color,
                   const Texture* texture) {
    fan(corners, uvs, color, texture);
}

void Painter::fill(const Rect& area, Color color) {
    const Vec2 white = GlyphAtlas::shared().whiteSpot();
    quad({area.min, {area.max.x, area.min.y}, area.max, {area.min.x, area.max.y}},
         {white, white, white, white}, color, &GlyphAtlas::shared().texture());
}

void Painter::fan(std::span<const Vec2> points, std::span<const Vec2> uvs, Color color,
                  const Texture* texture) {
    // Fewer points make no triangle, and boundsOf must not get an empty list.
    if (points.size() < 3)
        return;
    std::vector<Vec3> placed;
    placed.reserve(points.size());
    for (const Vec2& point : points)
        placed.push_back(transformPoint(toCanvas, Vec3(point, 0)));
    add(placed, uvs, color, texture);
}

void Painter::add(std::span<const Vec3> points, std::span<const Vec2> uvs, Color color,
                  const Texture* texture) {
    const Color shown = color * tint;
    // A fully clear shape leaves here and so opens no batch.
    if (shown.a <= 0)
        return;
    const Rect bounds = boundsOf(points);
    // What lies wholly outside the clip is not drawn at all; the scissor cuts the rest.
    if (clip && !intersection(*clip, bounds))
        return;
    Batch& batch = batchFor(texture, bounds);
    const auto first = static_cast<std::uint32_t>(batch.vertices.size());
    const Pixel pixel = Pixel::of(shown);
    // Reads a texture coordinate for each point, so both lists must be equally long.
    for (std::size_t index = 0; index < points.size(); ++index)
        batch.vertices.push_back({points[index], uvs[index], pixel});
    // Indices count from the batch's own first vertex. Five points added after four vertices give
    // 4 5 6, 4 6 7 and 4 7 8.
    for (std::uint32_t corner = 2; corner < points.size(); ++corner)
        batch.indices.insert(batch.indices.end(), {first, first + corner - 1, first + corner});
    batch.covered.push_back(bounds);
}

Painter::Batch& Painter::batchFor(const Texture* texture, const Rect& bounds) {
    // Walk back over the batches that would be drawn after this shape if it joined an earlier one: it may
    // only pass those it does not overlap.
    const int last = static_cast<int>(open.size()) - 1;
    // Looks at the last batch and at most eight before it; with none open the loop does not run.
    for (int index = last; index >= 0 && index >= last - batchesLookedBack; --index) {
        Batch& batch = open[index];
        // The clip must match too, because finish gives each batch a single scissor.
        if (batch.texture == texture && batch.clip == clip)
            return batch;
        const bool covers =
            std::ranges::any_of(batch.covered, [&](const Rect& rect) { return overlap(rect, bounds); });
        // Say text, a panel, then more text: the later text joins the first batch if it is clear
        // of every shape in the panel's batch. If it overlaps one, joining would draw it beneath
        // the panel, so it gets a new batch.
        if (covers)
            break;
    }
    Batch& fresh = open.emplace_back();
    fresh.texture = texture;
    fresh.clip = clip;
    return fresh;
}

float Painter::pixelsPerUnit() const {
    const Vec2 origin = toPixels(transformPoint(toCanvas, Vec3(0)));
    const Vec2 across = toPixels(transformPoint(toCanvas, Vec3(1, 0, 0)));
    const Vec2 up = toPixels(transformPoint(toCanvas, Vec3(0, 1, 0)));
    // The longer of the two axes counts when they are scaled differently.
    return std::max(glm::length(across - origin), glm::length(up - origin));
}

Vec2 Painter::snap(Vec2 localPoint) const {
    if (!snaps)
        return localPoint;
    const Vec2 pixel = toPixels(transformPoint(toCanvas, Vec3(localPoint, 0)));
    const Vec2 rounded = glm::round(pixel);
    const float perUnit = pixelsPerUnit();
    // Turns the rounding step back into local units: at 2 pixels per unit, a point at pixel 10.6
    // moves by 0.4 / 2 = 0.2. A node scaled to nothing has no pixels per unit, and its point stays
    // put.
    return perUnit > 0 ? localPoint + (rounded - pixel) / perUnit : localPoint;
}

std::optional<Rect> Painter::scissorOf(const Rect& area) const {
    // All four corners are mapped and sorted by minimum and maximum, since the mapping may flip or
    // turn the rectangle.
    const std::array corners{toPixels(Vec3(area.min, 0)), toPixels(Vec3(area.max, 0)),
                             toPixels(Vec3(area.min.x, area.max.y, 0)),
                             toPixels(Vec3(area.max.x, area.min.y, 0))};
    Rect pixels{corners[0], corners[0]};
    for (const Vec2& corner : corners) {
        pixels.min = glm::min(pixels.min, corner);
        pixels.max = glm::max(pixels.max, corner);
    }
    return Rect{glm::round(pixels.min), glm::round(pixels.max)};
}

std::span<const CanvasBatch> Painter::finish() {
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    for (const Batch& batch : open) {
        vertexCount += batch.vertices.size();
        indexCount += batch.indices.size();
    }
    // Every span points into these two, so they must not grow once the spans are made.
    allVertices.clear();
    allIndices.clear();
    allVertices.reserve(vertexCount);
    allIndices.reserve(indexCount);
    done.clear();
    for (const Batch& batch : open) {
        const std::size_t vertexStart = allVertices.size();
        const std::size_t indexStart = allIndices.size();
        allVertices.insert(allVertices.end(), batch.vertices.begin(), batch.vertices.end());
        allIndices.insert(allIndices.end(), batch.indices.begin(), batch.indices.end());
        // The indices are copied unchanged, so they are valid only against the vertex span of the
        // same batch.
        done.push_back({std::span(allVertices).subspan(vertexStart, batch.vertices.size()),
                        std::span(allIndices).subspan(indexStart, batch.indices.size()), nullptr,
                        batch.texture, batch.clip ? scissorOf(*batch.clip) : std::nullopt});
    }
    open.clear();
    // The result and its spans last until the next finish, which clears the lists behind them.
    return done;
}

} // namespace engine
