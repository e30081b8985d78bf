/*
 * Draws what one camera sees with OpenGL ES. drawCamera resets the painter's state, clears, and
 * runs a CameraDrawing made for that one call. The run gathers the sky, renderers, projections and
 * canvases as draw items in one list, sorts it, and passes it to the painter, joining neighbours
 * that differ only in their index range. Renderers must be gathered before projections, because
 * they fill the list of solid meshes that projectors and point lights draw over again. Lines
 * bypass the list and are drawn last.
 */
#include "engine/render/drawing.h"

#include "engine/render/environment.h"
#include "engine/render/projector.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/skinned_mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/texture.h"
#include "engine/render/running.h"
#include "engine/scene/time.h"

#include <GLES3/gl3.h>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <limits>
#include <map>

namespace engine::render {
namespace {

/// The materials that renderers without one, point lights and lines are drawn with, by shader.
const Material* materialFor(std::string_view shaderName) {
    // Allocated once and not freed, so no destructor runs on it at exit. The transparent
    // std::less<> lets a string_view be looked up without building a string.
    static auto& made = *new std::map<std::string, std::shared_ptr<Material>, std::less<>>;
    auto found = made.find(shaderName);
    if (found == made.end())
        found = made.emplace(std::string(shaderName), Material::withShader(shaderName)).first;
    // A material that has no shader stays in the map but is given out as null, so callers need to
    // check for null alone.
    return found->second->shader ? found->second.get() : nullptr;
}

/// Clip space's w below which a point counts as level with the eye or behind it, where it cannot be
/// projected.
constexpr float nearestW = 1e-4f;

/// The part of the view, from -1 to 1 across and up, that holds the volume of a projection (the cube from -1
/// to 1 under `worldToVolume`); none when the volume reaches the eye's plane or behind it.
std::optional<Rect> areaInView(const Mat4& worldToClip, const Mat4& worldToVolume) {
    const Mat4 volumeToClip = worldToClip * glm::inverse(worldToVolume);
    // Starts inside out, so that the first corner sets both min and max.
    Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the number choose the signs: corner 5, binary 101, is (1, -1, 1).
        const Vec4 clip =
            volumeToClip * Vec4(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1, 1);
        // One such corner is enough to give up, since dividing by a w near zero or below it would
        // put the corner in a wrong place and make the area too small.
        if (clip.w < nearestW)
            return std::nullopt;
        const Vec2 seen = Vec2(clip) / clip.w;
        area.min = glm::min(area.min, seen);
        area.max = glm::max(area.max, seen);
    }
    // Not cut to the view: the area may reach past -1 and 1 when the volume is partly out of
    // sight.
    return area;
}

ViewBlock viewOf(const Camera& camera) {
    ViewBlock view;
    view.worldToClip = camera.worldToClip();
    view.eyePosition = camera.node().position();
    view.eyeForward = camera.node().forward();
    view.seconds = time::now();
    // Stands in when no environment is current, so that the fields below are still filled from the
    // defaults of Environment.
    const Environment fallback;
    const Environment* environment = Environment::current();
    if (!environment)
        environment = &fallback;
    view.ambientSky = Vec3(environment->ambientSky.vector());
    view.ambientGround = Vec3(environment->ambientGround.vector());
    view.fogColor = Vec3(environment->fogColor.vector());
    view.fogStart = environment->fogStart;
    view.fogLimit = environment->fogLimit;
    // Fog that ends where it starts, or before, leaves fogPerUnit at its initial value instead of
    // dividing by zero or turning negative. From 10 to 60 it is 1 / 50 = 0.02.
    if (environment->fogEnd > environment->fogStart)
        view.fogPerUnit = 1 / (environment->fogEnd - environment->fogStart);
    if (const Light* sun = Environment::currentSun()) {
        view.sunDirection = sun->node().forward();
        view.sunColor = Vec3(sun->color.vector()) * sun->intensity;
    }
    return view;
}

void clear(const Camera& camera) {
    GLbitfield what = 0;
    switch (camera.clearFlags) {
    case ClearFlags::Sky:
    case ClearFlags::Color: what = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT; break;
    case ClearFlags::Depth: what = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT; break;
    case ClearFlags::Nothing: return;
    }
    const Color& background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, background.a);
    // 1 is the far end of the depth range, so under the usual less-than test anything nearer
    // passes.
    glClearDepthf(1);
    glClearStencil(0);
    glClear(what);
}

/// Gathers, sorts and draws what one camera sees.
class CameraDrawing {
public:
    // Frustum, eye and forward are taken once, so the camera should not move before the run is
    // over. Items and solids are not emptied, so an object serves for one run.
    CameraDrawing(Camera& camera, Painter& painter)
        : camera(camera), painter(painter), frustum(camera.worldToClip()), eye(camera.node().position()),
          forward(camera.node().forward()) {}

    // The order of the add calls also counts in sorting, where it settles ties. Drawing starts
    // only when the whole list is sorted.
    void run(std::span<const ImmediateLines::Line> extraLines) {
        beginDrawingRound();
        painter.setView(viewOf(camera));
        addSky();
        addRenderers();
        addProjections();
        addCanvases();
        sortItems();
        drawItems();
        drawLines(extraLines);
    }

private:
    // A part of a renderer with the item it was drawn by, kept so that project can draw the same
    // geometry again with another material.
    struct Solid {
        Renderer* renderer;
        DrawItem item;
    };

    // Measured along the line of sight, not straight to the point: from the origin looking along
    // z, (3, 0, 4) is at 4, not 5. Points behind the eye come out negative.
    float distanceTo(Vec3 point) const { return glm::dot(point - eye, forward); }

    void add(DrawItem item) {
        // The place in the list before sorting, which sortItems uses as its last tie-breaker.
        item.order = items.size();
        // Canvas items have no pass and so sort among the see-through things.
        item.queue = item.pass ? item.pass->queue : queue::transparent;
        items.push_back(item);
    }

    /// The shader that a camera with a replacement draws a material with, or null to leave it out.
    const Shader* shaderFor(const Material& material) const {
        const Shader* own = material.shader.get();
        const Shader* replacement = camera.replacementShader.get();
        // A material without a shader stays undrawn even when the camera has a replacement.
        if (!replacement || !own)
            return own;
        if (camera.replacesByRenderType && own->renderType != replacement->renderType)
            return nullptr;
        return replacement;
    }

    void addSky() {
        const Environment* environment = Environment::current();
        if (camera.clearFlags != ClearFlags::Sky || !environment || !environment->sky ||
            !environment->sky->shader)
            return;
        // One triangle covers the view; its normals are the directions of sight at its corners.
        static auto& sky = *new Mesh(Mesh::Use::Changing);
        // The mesh is shared by all cameras and refilled for each, so an item that points to it is
        // good only for the current run.
        sky.clear();
        const Mat4 eyeToWorld = glm::inverse(worldToEye(camera.node()));
        // Half the view's size at distance 1. In an orthographic view it is zero, which makes the
        // three directions equal, as all lines of sight are parallel there.
        const Vec2 half =
            camera.orthographic
                ? Vec2(0)
                : Vec2(std::tan(glm::radians(camera.fieldOfView) * 0.5f) * Vec2(camera.aspect(), 1));
        // The long edge of this triangle passes through (1, 1), so it covers the whole square from
        // -1 to 1 without a seam inside. At (1, 1), halfway between the last two corners, the
        // normals blend to exactly the direction of that view corner.
        for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 3), Vec2(3, -1)}) {
            sky.positions.emplace_back(corner, 1);
            sky.normals.push_back(transformVector(eyeToWorld, Vec3(corner * half, 1)));
        }
        sky.indices = {0, 1, 2};
        for (const ShaderPass& pass : environment->sky->shader->passes) {
            DrawItem item;
            item.pass = &pass;
            item.material = environment->sky.get();
            item.mesh = &sky;
            item.range = sky.submesh(0);
            // As far as anything in view can be, so within its queue the sky sorts behind nearer
            // solid things.
            item.distance = camera.farClip;
            add(item);
        }
    }

    void addRenderers() {
        for (Renderer* renderer : Running<Renderer>::all()) {
            if (!camera.cullingMask.contains(renderer->node().layer()))
                continue;
            const Bounds box = renderer->bounds();
            if (!frustum.overlaps(box))
                continue;
            // Asked for last, so that renderers on hidden layers or out of view cost no geometry
            // work.
            const Renderer::Geometry geometry = renderer->geometry(camera.node());
            if (!geometry.mesh)
                continue;
            addParts(*renderer, geometry, box);
        }
    }

    void addParts(Renderer& renderer, const Renderer::Geometry& geometry, const Bounds& box) {
        std::vector<const Material*> materials;
        materials.reserve(renderer.materials.size());
        // Null materials are kept, because a material's place in the list is also the number of
        // the submesh it draws. Leaving one out would shift the rest.
        for (const auto& material : renderer.materials)
            materials.push_back(material.get());
        // The default fills only an empty list, and then just submesh 0 is drawn.
        if (materials.empty() && !renderer.defaultShader().empty())
            materials.push_back(materialFor(renderer.defaultShader()));
        const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&renderer);
        const bool skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer) != nullptr;
        const Environment* environment = Environment::current();

        for (std::size_t part = 0; part < materials.size(); ++part) {
            const Material* material = materials[part];
            const Shader* shader = material ? shaderFor(*material) : nullptr;
            if (!shader)
                continue;
            DrawItem item;
            item.material = material;
            item.mesh = geometry.mesh;
            item.range = geometry.mesh->submesh(part);
            item.toWorld = geometry.toWorld;
            item.mirrored = geometry.mirrored;
            item.mainTexture = geometry.mainTexture;
            item.sortingOrder = renderer.sortingOrder;
            item.distance = distanceTo(box.center);
            item.lightmapScaleOffset = renderer.lightmapScaleOffset;
            // A negative index or one past the end leaves the item without a lightmap.
            if (environment && renderer.lightmapIndex >= 0 &&
                renderer.lightmapIndex < static_cast<int>(environment->lightmaps.size()))
                item.lightmap = environment->lightmaps[renderer.lightmapIndex].get();
            if (const MeshRenderer::Batched* batched = meshRenderer ? meshRenderer->batched(part) : nullptr) {
                // Neighbours in one batch sort together, so that they can be drawn at once.
                item.mesh = batched->mesh.get();
                item.range = batched->range;
                // The batch's own mesh is drawn with no transform, and the lightmap scale of 1 and
                // offset of 0 change nothing either.
                item.toWorld = Mat4(1);
                item.mirrored = false;
                item.lightmapScaleOffset = {1, 1, 0, 0};
                // The distance of the whole batch, not of this part. Equal distances make
                // sortItems go on to compare mesh and index range, which puts the parts side by
                // side.
                item.distance = distanceTo(batched->mesh->bounds.center);
            }
            for (const ShaderPass& pass : shader->passes) {
                item.pass = &pass;
                add(item);
                // Only what is drawn before the sky and is not skinned can take projections. A
                // shader with several passes adds its part just once, or projectors and lights
                // would be laid over it repeatedly.
                if (pass.queue < queue::sky && !skinned && !sameAsLast(renderer, item))
                    solids.push_back({&renderer, item});
            }
        }
    }

    // Looking at the last entry is enough, because the passes of one part are added in a row.
    bool sameAsLast(const Renderer& renderer, const DrawItem& item) const {
        return !solids.empty() && solids.back().renderer == &renderer &&
               solids.back().item.range.first == item.range.first && solids.back().item.mesh == item.mesh;
    }

    /// Projectors and point lights draw again over the solid meshes that they reach.
    void addProjections() {
        for (const Projector* projector : Running<Projector>::all())
            if (projector->material && projector->material->shader)
                project(*projector->material, projector->worldToVolume(), projector->ignoreLayers);
        const Material* pointLight = nullptr;
        for (const Light* light : Running<Light>::all()) {
            // Leaving out a range of zero or less also keeps the 1 / range below valid.
            if (light->type != Light::Type::Point || light->range <= 0)
                continue;
            if (!pointLight)
                pointLight = materialFor("Lights/Point");
            if (!pointLight)
                return;
            // Each light needs its own copy, since the color is set on the material and drawing
            // happens only after all lights are gathered.
            auto& material = lightMaterials.emplace_back(std::make_shared<Material>(*pointLight));
            material->setColor("_Color", light->color * light->intensity);
            // Moves the light to the origin, then shrinks its range to 1. For a light at (10, 0,
            // 0) with range 5, the point (15, 0, 0) becomes (1, 0, 0), on the face of the cube.
            const Mat4 volume = glm::scale(Mat4(1), Vec3(1 / light->range)) *
                                glm::translate(Mat4(1), -light->node().position());
            project(*material, volume, LayerMask::none());
        }
    }

    void project(const Material& material, const Mat4& worldToVolume, LayerMask ignored) {
        // The volume is a cube from -1 to 1 just as clip space is, so the frustum test works for
        // it too.
        const Frustum reach(worldToVolume);
        const std::optional<Rect> area = areaInView(camera.worldToClip(), worldToVolume);
        const std::size_t count = solids.size();
        for (std::size_t index = 0; index < count; ++index) {
            const Solid& solid = solids[index];
            if (ignored.contains(solid.renderer->node().layer()) || !reach.overlaps(solid.renderer->bounds()))
                continue;
            for (const ShaderPass& pass : material.shader->passes) {
                // Copying keeps the mesh, index range, transform and distance of the solid item,
                // so the projection covers the same surface. Its pass decides the queue anew in
                // add.
                DrawItem item = solid.item;
                item.pass = &pass;
                item.material = &material;
                item.mainTexture = nullptr;
                item.worldToVolume = worldToVolume;
                item.viewArea = area;
                add(item);
            }
        }
    }

    void addCanvases() {
        for (CanvasDrawable* canvas : Running<CanvasDrawable>::all()) {
            const CanvasPlacement placement = canvas->placement();
            // Overlay canvases are not drawn here. A canvas with no onlyCamera set may appear in
            // any camera that takes in its layer.
            if (placement.overlay || !camera.cullingMask.contains(placement.layer) ||
                (placement.onlyCamera && placement.onlyCamera != &camera))
                continue;
            DrawItem item;
            item.canvas = canvas;
            item.toWorld = placement.toWorld;
            item.sortingOrder = placement.order;
            // The fourth column of the matrix is the canvas's origin in the world.
            item.distance = distanceTo(Vec3(placement.toWorld[3]));
            add(item);
        }
    }

    void sortItems() {
        // Solid things go front to back, so that the depth test spares the pixels behind them; see-through
        // ones back to front, by their order first.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.queue != b.queue)
                return a.queue < b.queue;
            // The sky's own queue is sorted with the solid ones. Here sortingOrder has no say.
            if (a.queue <= queue::sky) {
                if (a.distance != b.distance)
                    return a.distance < b.distance;
                // Mesh and index range only bring parts of one batch together in index order, as
                // joins needs them.
                if (a.mesh != b.mesh)
                    return a.mesh < b.mesh;
                if (a.range.first != b.range.first)
                    return a.range.first < b.range.first;
                return a.order < b.order;
            }
            // The sorting order outweighs distance: an item of order 1 at distance 50 is drawn
            // after, and so over, one of order 0 at distance 5.
            if (a.sortingOrder != b.sortingOrder)
                return a.sortingOrder < b.sortingOrder;
            if (a.distance != b.distance)
                return a.distance > b.distance;
            // std::sort does not keep equal items in order, so without this they could swap from
            // frame to frame and flicker.
            return a.order < b.order;
        });
    }

    // `range` is what has been joined so far, not the range of `first`. The next item must begin
    // exactly where it ends, as one draw call takes one unbroken run of indices.
    static bool joins(const DrawItem& first, IndexRange range, const DrawItem& next) {
        return !first.canvas && !next.canvas && next.pass == first.pass && next.material == first.material &&
               next.mesh == first.mesh && next.range.first == range.end() && next.toWorld == first.toWorld &&
               next.mainTexture == first.mainTexture && next.lightmap == first.lightmap &&
               next.worldToVolume == first.worldToVolume && next.viewArea == first.viewArea;
    }

    void drawItems() {
        for (std::size_t index = 0; index < items.size();) {
            const DrawItem& item = items[index];
            if (item.canvas) {
                for (const CanvasBatch& batch : item.canvas->batches(&camera))
                    painter.drawCanvas(batch, item.toWorld, true);
                ++index;
                continue;
            }
            IndexRange range = item.range;
            std::size_t next = index + 1;
            // Three parts with 36, 36 and 12 indices that follow each other from 0 become one draw
            // of 84. The first item stands for all of them.
            while (next < items.size() && joins(item, range, items[next]))
                range.count += items[next++].range.count;
            painter.draw(item, range);
            index = next;
        }
    }

    void drawLines(std::span<const ImmediateLines::Line> extraLines) {
        ImmediateLines immediate;
        immediate.lines.assign(extraLines.begin(), extraLines.end());
        // Runs even when there are no extra lines, as handlers may add some or choose the
        // material. It comes after drawItems, so handlers see the scene already drawn.
        camera.afterRender(immediate);
        if (immediate.lines.empty())
            return;
        const Material* material =
            immediate.material ? immediate.material.get() : materialFor("Lines/Colored_Blended");
        if (!material || !material->shader)
            return;
        static auto& mesh = *new Mesh(Mesh::Use::Changing);
        beginDrawingRound();
        mesh.clear();
        // Those that the depth test hides come first, then those that show through everything.
        std::stable_partition(immediate.lines.begin(), immediate.lines.end(),
                              [](const ImmediateLines::Line& line) { return line.depthTest; });
        for (const ImmediateLines::Line& line : immediate.lines) {
            // Lines share no vertices: the third line has vertices 4 and 5, and both carry its
            // color.
            const auto first = static_cast<std::uint32_t>(mesh.positions.size());
            mesh.positions.insert(mesh.positions.end(), {line.from, line.to});
            mesh.colors.insert(mesh.colors.end(), 2, Pixel::of(line.color));
            mesh.indices.insert(mesh.indices.end(), {first, first + 1});
        }
        // Thanks to the partition this count is also where the second group starts. With 2 tested
        // lines out of 3, the draws take indices 0 to 3 and then 4 to 5.
        const auto tested = static_cast<std::uint32_t>(std::count_if(
            immediate.lines.begin(), immediate.lines.end(), [](const auto& line) { return line.depthTest; }));
        for (const ShaderPass& pass : material->shader->passes) {
            // Made anew for each pass, because ignoreDepth is switched on below and must be off
            // again for the next pass's tested lines.
            DrawItem item;
            item.material = material;
            item.mesh = &mesh;
            item.lines = true;
            item.pass = &pass;
            if (tested > 0)
                painter.draw(item, {0, tested * 2});
            item.ignoreDepth = true;
            if (tested < immediate.lines.size())
                painter.draw(item,
                             {tested * 2, static_cast<std::uint32_t>(immediate.lines.size() - tested) * 2});
        }
    }

    Camera& camera;
    Painter& painter;
    Frustum frustum;
    Vec3 eye;
    Vec3 forward;
    std::vector<DrawItem> items;
    std::vector<Solid> solids;
    // Owns the copies made for point lights. Items hold bare pointers to them, which stay good
    // when this vector grows, since only the shared pointers move.
    std::vector<std::shared_ptr<Material>> lightMaterials;
};

} // namespace

void drawCamera(Camera& camera, Painter& painter, std::span<const ImmediateLines::Line> extraLines) {
    // Must come before the clear, because glClear obeys the scissor box and write masks that
    // earlier drawing may have left.
    painter.resetState();
    clear(camera);
    CameraDrawing(camera, painter).run(extraLines);
}

} // namespace engine::render
