#include "engine/render/render.h"

#include "engine/assets/asset_source.h"
#include "engine/core/files.h"
#include "engine/host/host.h"
#include "engine/render/drawing.h"
#include "engine/render/environment.h"
#include "engine/render/gl/program.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/skinned_mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/renderers/static_batch.h"
#include "engine/render/renderers/trail_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/model.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/render/running.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"

#include <GLES3/gl3.h>
#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace engine::render {
namespace {

/// Edges are smoothed with this many samples at each level of quality.
constexpr std::array<int, qualityNames.size()> samplesAtLevel{0, 2, 4};

/// The floor's pass: a triangle that covers the screen, made from the vertex index alone, and the average of
/// its two textures.
constexpr const char* floorSource = R"(
#ifdef VERTEX
out vec2 uv;
void main() {
    uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
in vec2 uv;
uniform sampler2D _First;
uniform sampler2D _Second;
out vec4 colour;
void main() { colour = mix(texture(_First, uv), texture(_Second, uv), 0.5); }
#endif
)";

/// What the floor's pass draws with, made on its first use.
struct Floor {
    gl::Program program{floorSource};
    gl::Object vertices{gl::Kind::VertexArray};
    std::array<std::shared_ptr<Texture>, 2> textures;
};

struct DebugLine {
    ImmediateLines::Line line;
    float until = 0; ///< Game time; a line of no duration lasts for one drawn frame.
};

/// What drawing keeps between frames. It exists only while there is a context.
struct Drawing {
    Painter painter;
    IVec2 size{0, 0};
    int samples = 0;
    std::optional<gl::Framebuffer> smoothed; ///< Multisampled, resolved into `picture`.
    std::shared_ptr<RenderTexture> picture;
    Mesh screenQuad{Mesh::Use::Changing};
    std::shared_ptr<Material> presenting;
    std::optional<Floor> floor;
};

std::optional<Drawing>& drawing() {
    static auto& kept = *new std::optional<Drawing>;
    return kept;
}

int quality = static_cast<int>(qualityNames.size()) - 1;
Statistics lastStatistics;
bool hasDrawn = false;

float lastFrameTime = 0; ///< Game time at the start of the last frame.

std::vector<DebugLine>& debugLines() {
    static auto& lines = *new std::vector<DebugLine>;
    return lines;
}

int supportedSamples(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::min(wanted, static_cast<int>(most));
}

/// Makes the framebuffers fit the screen and the level of quality.
void prepare(Drawing& kept) {
    const IVec2 size = screenSize();
    const int samples = supportedSamples(samplesAtLevel[quality]);
    if (kept.picture && size == kept.size && samples == kept.samples)
        return;
    kept.size = size;
    kept.samples = samples;
    kept.picture = std::make_shared<RenderTexture>(std::max(size.x, 1), std::max(size.y, 1), samples == 0);
    kept.picture->filter = Texture::Filter::Nearest;
    kept.smoothed.reset();
    if (samples > 0)
        kept.smoothed = gl::Framebuffer::offscreen(kept.picture->width(), kept.picture->height(), samples);
}

void bindScene(const Drawing& kept) {
    if (kept.smoothed)
        kept.smoothed->bind();
    else
        kept.picture->framebuffer().bind();
}

std::vector<Camera*> camerasInOrder() {
    std::vector<Camera*> cameras = Running<Camera>::all();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr))
            return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });
    return cameras;
}

/// Lines whose time was over by the last frame go whether or not frames are drawn, so that a game without a
/// context keeps none.
void dropSpentDebugLines() {
    std::erase_if(debugLines(), [](const DebugLine& line) { return line.until < lastFrameTime; });
    lastFrameTime = time::now();
}

std::vector<ImmediateLines::Line> takeDebugLines() {
    std::vector<ImmediateLines::Line> due;
    const float now = time::now();
    for (const DebugLine& line : debugLines())
        due.push_back(line.line);
    std::erase_if(debugLines(), [&](const DebugLine& line) { return line.until <= now; });
    return due;
}

/// Unless the first camera on the screen wipes it, the last frame would show through what is drawn now.
void clearUnlessACameraWill(const Drawing& kept, const std::vector<Camera*>& cameras) {
    const auto first = std::find_if(cameras.begin(), cameras.end(),
                                    [](const Camera* camera) { return !camera->targetTexture; });
    if (first != cameras.end() &&
        ((*first)->clearFlags == ClearFlags::Sky || (*first)->clearFlags == ClearFlags::Color))
        return;
    bindScene(kept);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void drawCameras(Drawing& kept) {
    const Camera* main = Camera::main();
    const std::vector<ImmediateLines::Line> extra = takeDebugLines();
    const std::vector<Camera*> cameras = camerasInOrder();
    kept.painter.resetState();
    clearUnlessACameraWill(kept, cameras);
    for (Camera* camera : cameras) {
        if (camera->targetTexture)
            camera->targetTexture->framebuffer().bind();
        else
            bindScene(kept);
        drawCamera(*camera, kept.painter,
                   camera == main ? std::span(extra) : std::span<const ImmediateLines::Line>());
    }
}

ViewBlock screenView(IVec2 size) {
    ViewBlock view;
    view.worldToClip = glm::orthoLH_NO(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y),
                                       -100000.0f, 100000.0f);
    view.eyeForward = axis::forward;
    return view;
}

/// Turns the smoothed scene into the picture.
void resolve(const Drawing& kept) {
    if (kept.smoothed)
        kept.smoothed->copyTo(kept.picture->framebuffer().name(), 0, 0, kept.size.x, kept.size.y);
}

void drawOverlays(Drawing& kept) {
    std::vector<CanvasDrawable*> overlays;
    for (CanvasDrawable* canvas : Running<CanvasDrawable>::all())
        if (canvas->placement().overlay)
            overlays.push_back(canvas);
    if (overlays.empty())
        return;
    std::stable_sort(overlays.begin(), overlays.end(), [](const CanvasDrawable* a, const CanvasDrawable* b) {
        return a->placement().order < b->placement().order;
    });
    // Straight into the picture: the interface's edges are the edges of its textures, which smoothed
    // samples would only blend four times over.
    kept.picture->framebuffer().bind();
    kept.painter.resetState();
    kept.painter.setView(screenView(kept.size));
    for (CanvasDrawable* canvas : overlays) {
        const Mat4 toScreen = canvas->placement().toWorld;
        for (const CanvasBatch& batch : canvas->batches(nullptr))
            kept.painter.drawCanvas(batch, toScreen, false);
    }
}

/// Whether the window's own framebuffer, which must be bound, keeps several samples a pixel.
bool windowIsMultisampled() {
    GLint buffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    return buffers > 0;
}

/// Copies the picture into the host's viewport, between black bars when the window is wider than the game.
void present(Drawing& kept) {
    const IVec2 window = host().windowSize();
    const Viewport viewport = host().viewport();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    kept.painter.resetState();
    // Only the bars need their black: the picture covers the rest.
    if (viewport.origin != IVec2(0) || viewport.size != window) {
        glViewport(0, 0, window.x, window.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(viewport.origin.x, viewport.origin.y, viewport.size.x, viewport.size.y);

    // A window of plain samples takes the picture as a copy, which costs next to nothing; into one that
    // smooths its own edges the picture is drawn.
    if (!windowIsMultisampled()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.picture->framebuffer().name());
        glBlitFramebuffer(0, 0, kept.size.x, kept.size.y, viewport.origin.x, viewport.origin.y,
                          viewport.origin.x + viewport.size.x, viewport.origin.y + viewport.size.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!kept.presenting)
        kept.presenting = Material::withShader("Unlit/Color");
    if (!kept.presenting->shader)
        return;
    const float width = static_cast<float>(kept.size.x), height = static_cast<float>(kept.size.y);
    const Pixel opaque{255, 255, 255, 255};
    const std::array<CanvasVertex, 4> corners{{{Vec3(0, 0, 0), Vec2(0, 0), opaque},
                                               {Vec3(0, height, 0), Vec2(0, 1), opaque},
                                               {Vec3(width, height, 0), Vec2(1, 1), opaque},
                                               {Vec3(width, 0, 0), Vec2(1, 0), opaque}}};
    const std::array<std::uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    kept.painter.setView(screenView(kept.size));
    kept.painter.drawCanvas({corners, indices, kept.presenting.get(), kept.picture.get(), std::nullopt},
                            Mat4(1), false);
}

void drawFrame() {
    auto& kept = drawing();
    if (!kept)
        kept.emplace();
    gl::deleteAbandoned();
    prepare(*kept);
    kept->painter.drawCalls = 0;
    kept->painter.triangles = 0;
    drawCameras(*kept);
    resolve(*kept);
    drawOverlays(*kept);
    lastStatistics = {kept->painter.drawCalls, kept->painter.triangles};
    present(*kept);
    hasDrawn = true;
}

/// Two textures of the screen's size, in two colours that average to a third, so that a picture of the pass
/// shows that both were read.
std::array<std::shared_ptr<Texture>, 2> floorTextures(IVec2 size) {
    std::array<std::shared_ptr<Texture>, 2> made{
        std::make_shared<Texture>(Bitmap(size.x, size.y, floorColours[0])),
        std::make_shared<Texture>(Bitmap(size.x, size.y, floorColours[1]))};
    for (const auto& texture : made)
        texture->filter = Texture::Filter::Nearest;
    return made;
}

} // namespace

void install() {
    frame::add(frame::Step::BeginFrame, dropSpentDebugLines);
    frame::add(frame::Step::Draw, drawFrame);
    frame::add(frame::Step::ShutDown, shutDown);
    registerComponents<Camera, Light, Environment, Projector, MeshRenderer, SkinnedMeshRenderer, StaticBatch,
                       SpriteRenderer, LineRenderer, TrailRenderer, ParticleSystem>();
    registerAssetKind<Texture>(".png", [](AssetFile& file) { return Texture::load(file); });
    registerAssetKind<Texture>(".jpg", [](AssetFile& file) { return Texture::load(file); });
    registerAssetKind<Sprite>(".png", [](AssetFile& file) { return Sprite::load(file); });
    registerSidecarExtension(std::string(Sprite::SidecarExtension));
    registerAssetKind<RenderTexture>(".target.json",
                                     [](AssetFile& file) { return RenderTexture::load(file); });
    // One file is one texture, whichever kind it is asked for as.
    registerAssetKind<Texture>(".target.json",
                               [](AssetFile& file) { return file.source.load<RenderTexture>(file.path); });
    registerAssetKind<Material>(".mat.json", [](AssetFile& file) { return Material::load(file); });
    registerAssetKind<Shader>(".shader.json", [](AssetFile& file) { return Shader::load(file); });
    registerAssetKind<Model>(".glb", [](AssetFile& file) { return Model::load(file); });
    registerAssetKind<Model>(".gltf", [](AssetFile& file) { return Model::load(file); });
}

void draw() {
    drawFrame();
}

void drawFloor() {
    auto& kept = drawing();
    if (!kept)
        kept.emplace();
    prepare(*kept);
    if (!kept->floor)
        kept->floor.emplace();
    Floor& floor = *kept->floor;
    if (!floor.textures[0] || floor.textures[0]->size() != kept->size)
        floor.textures = floorTextures(kept->size);
    kept->picture->framebuffer().bind();
    glViewport(0, 0, kept->size.x, kept->size.y);
    kept->painter.resetState();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(floor.program.name());
    for (std::size_t unit = 0; unit < floor.textures.size(); ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        floor.textures[unit]->bind(false);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(floor.vertices.name());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    hasDrawn = true;
}

void finish() {
    glFinish();
}

void clearScreen() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void shutDown() {
    // The next engine's clock starts again from 0.
    debugLines().clear();
    lastFrameTime = 0;
    if (!drawing())
        return;
    drawing().reset();
    hasDrawn = false;
}

IVec2 screenSize() {
    return host().viewport().size;
}

int qualityLevel() {
    return quality;
}

void setQualityLevel(int level) {
    quality = std::clamp(level, 0, static_cast<int>(qualityNames.size()) - 1);
}

void debugLine(Vec3 from, Vec3 to, Color color, float seconds, bool depthTest) {
    debugLines().push_back({{from, to, color, depthTest}, time::now() + seconds});
}

Statistics statistics() {
    return lastStatistics;
}

Bitmap lastFrame() {
    if (!hasDrawn || !drawing())
        throw std::logic_error("no frame has been drawn");
    const Drawing& kept = *drawing();
    Bitmap picture(kept.picture->width(), kept.picture->height());
    glBindFramebuffer(GL_FRAMEBUFFER, kept.picture->framebuffer().name());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
}

void savePicture(const std::string& pngFile) {
    writeFile(pngFile, lastFrame().toPng());
}

} // namespace engine::render
