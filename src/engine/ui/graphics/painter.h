#pragma once

#include "engine/render/canvas_drawable.h"
#include "engine/ui/widget.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace engine {

class Graphic;

/// Turns what a canvas's graphics paint into a few batches for the renderer. A graphic paints in its node's
/// own space; the painter takes that into the canvas's space, tints and clips it.
///
/// What is painted later covers what was painted before. A shape may still join an earlier batch of its
/// texture when nothing painted in between overlaps it, which keeps a screen of widgets to a few batches.
class Painter {
public:
    /// Takes a point of the canvas's space to pixels of what is drawn into.
    using ToPixels = std::function<Vec2(Vec3 canvasPoint)>;

    /// `snaps` lines shapes up with whole pixels, as an overlay can.
    Painter(ToPixels toPixels, bool snaps);

    // For a graphic's `paint`

    /// Corners and texture coordinates go counter-clockwise from the bottom left.
    void quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color,
              const Texture* texture);
    /// A rectangle of plain colour.
    void fill(const Rect& area, Color color);
    /// A convex fan around its first point.
    void fan(std::span<const Vec2> points, std::span<const Vec2> uvs, Color color, const Texture* texture);

    /// How many pixels one unit of the node's space covers.
    float pixelsPerUnit() const;
    /// The point of the node's space nearest to this one that falls on a corner of a pixel, when it snaps.
    Vec2 snap(Vec2 localPoint) const;

    // For the canvas

    /// What follows is painted for this graphic.
    void begin(const Graphic& graphic, const Inherited& inherited);
    /// In drawing order; they last as long as the painter.
    std::span<const CanvasBatch> finish();

private:
    struct Batch {
        const Texture* texture = nullptr;
        std::optional<Rect> clip; ///< In the canvas's space.
        std::vector<CanvasVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Rect> covered; ///< In the canvas's space.
    };

    Batch& batchFor(const Texture* texture, const Rect& bounds);
    void add(std::span<const Vec3> points, std::span<const Vec2> uvs, Color color, const Texture* texture);
    std::optional<Rect> scissorOf(const Rect& clip) const;

    ToPixels toPixels;
    bool snaps;
    Mat4 toCanvas{1};
    Color tint;
    std::optional<Rect> clip;
    std::vector<Batch> open;
    std::vector<CanvasVertex> allVertices;
    std::vector<std::uint32_t> allIndices;
    std::vector<CanvasBatch> done;
};

} // namespace engine
