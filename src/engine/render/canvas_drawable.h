#pragma once

#include "engine/math/bounds.h"
#include "engine/render/resources/bitmap.h"
#include "engine/scene/layer.h"

#include <optional>
#include <span>

namespace engine {

class Camera;
class Material;
class Texture;

struct CanvasVertex {
    Vec3 position;
    Vec2 uv;
    Pixel color;
};

/// Triangles that are drawn in one go.
struct CanvasBatch {
    std::span<const CanvasVertex> vertices;
    std::span<const std::uint32_t> indices;
    const Material* material = nullptr; ///< "Sprites/Default" when null.
    const Texture* texture = nullptr;   ///< Takes the place of the material's "_MainTex".
    std::optional<Rect> scissor;        ///< In pixels of what is being drawn into.
};

/// Where a canvas comes in the picture.
struct CanvasPlacement {
    /// An overlay is drawn after all cameras, and `toWorld` takes its vertices to screen pixels.
    /// Any other canvas stands in the world, among the see-through things.
    bool overlay = true;
    int order = 0; ///< Higher is drawn later.
    Mat4 toWorld{1};
    Layer layer;
    const Camera* onlyCamera = nullptr; ///< Null lets every camera that takes its layer see it.
};

/// What the interface is to the renderer.
class CanvasDrawable {
public:
    virtual ~CanvasDrawable() { setShown(false); }

    /// Of two with the same order, the one shown later is drawn later.
    void setShown(bool shown);

    virtual CanvasPlacement placement() const = 0;
    /// In drawing order; `camera` is null for an overlay. They must last until the next call.
    virtual std::span<const CanvasBatch> batches(const Camera* camera) = 0;
};

} // namespace engine
