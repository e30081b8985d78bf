#pragma once

// The renderer's own pieces, shared by the files of this folder. Nothing outside it includes this.

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_drawable.h"
#include "engine/render/gl/program.h"
#include "engine/render/resources/mesh.h"

#include <array>
#include <memory>
#include <optional>
#include <span>

namespace engine {
class Material;
class ShaderPass;
class Texture;
} // namespace engine

namespace engine::render {

/// Changes whenever the things to be drawn are gathered anew, so that a changing mesh goes to the GPU once
/// for each camera that shows it.
int drawingRound();
void beginDrawingRound();

/// What the uniform block "View" of every shader holds, laid out as std140 lays it out.
struct ViewBlock {
    Mat4 worldToClip{1};
    Vec3 eyePosition;
    float seconds = 0;
    Vec3 eyeForward{0, 0, 1};
    float fogStart = 0;
    Vec3 sunDirection{0, -1, 0}; ///< The way the light travels.
    float fogPerUnit = 0;
    Vec3 sunColor{0, 0, 0};
    float padding0 = 0;
    Vec3 ambientSky;
    float padding1 = 0;
    Vec3 ambientGround;
    float padding2 = 0;
    Vec3 fogColor;
    float fogLimit = 1;
};

/// The six planes of a view volume, which face inwards.
struct Frustum {
    explicit Frustum(const Mat4& worldToClip);
    bool overlaps(const Bounds& box) const;

    std::array<Vec4, 6> planes;
};

/// One drawing of one run of a mesh with one pass.
struct DrawItem {
    const ShaderPass* pass = nullptr;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    IndexRange range;
    Mat4 toWorld{1};
    bool mirrored = false;
    const Texture* mainTexture = nullptr;
    const Texture* lightmap = nullptr;
    Vec4 lightmapScaleOffset{1, 1, 0, 0};
    Mat4 worldToVolume{1};
    /// Where on the view, from -1 to 1 across and up, the item can change a pixel: a projector's pass adds
    /// nothing outside its reach, so it is cut to the reach's outline on the screen. None for the whole view.
    std::optional<Rect> viewArea;
    bool lines = false;
    bool ignoreDepth = false; ///< Shows through everything, whatever its pass says.
    /// Draws its batches in place of a mesh.
    CanvasDrawable* canvas = nullptr;

    int queue = 0;
    int sortingOrder = 0;
    float distance = 0;
    std::size_t order = 0; ///< Keeps the sort stable.
};

/// Sets GL's state for each drawing and counts the work. One lives while the renderer has a context.
class Painter {
public:
    Painter();

    void setView(const ViewBlock& view);
    void draw(const DrawItem& item);
    /// Draws `count` indices from `first` instead of the item's own range, to draw neighbours at once.
    void draw(const DrawItem& item, IndexRange range);
    /// `depthTest` says whether what is in the way hides the batch.
    void drawCanvas(const CanvasBatch& batch, const Mat4& toWorld, bool depthTest);
    /// Resets what a pass may have left, as before a clear.
    void resetState();

    int drawCalls = 0;
    int triangles = 0;

private:
    void applyState(const ShaderPass& pass, bool mirrored, bool forceBlendOff = false);
    void applyInputs(const gl::Program& program, const DrawItem& item);
    const Texture& fallback(std::string_view samplerName) const;

    gl::Object viewBuffer{gl::Kind::Buffer};
    gl::Object canvasArray{gl::Kind::VertexArray};
    gl::Object canvasVertices{gl::Kind::Buffer};
    gl::Object canvasIndices{gl::Kind::Buffer};
    std::shared_ptr<Texture> white;
    std::shared_ptr<Texture> halfGrey;
    std::shared_ptr<Material> canvasMaterial;
};

/// Draws what one camera sees into the framebuffer that is bound.
void drawCamera(Camera& camera, Painter& painter, std::span<const ImmediateLines::Line> extraLines);

} // namespace engine::render
