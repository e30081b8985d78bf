/*
 * Turns a tree of nodes into batches for the renderer and into lists of hits for the pointer. Both
 * come from the same walk, which hands an Inherited from parent to child, so drawing and hitting
 * follow one order. Mode, scale and camera are read from the outermost canvas, so those questions
 * climb the tree first. Enabling a canvas enters it in a shared list, fits it and shows its
 * drawing; disabling undoes the entry and the showing. The order from back to front is worked out
 * from that list on request.
 */
#include "engine/ui/canvas.h"

#include "engine/assets/fields.h"
#include "engine/host/input.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/painter.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <ranges>

namespace engine {
namespace {

/// Running canvases, in the order in which they were switched on.
std::vector<Canvas*>& runningCanvases() {
    // Allocated and never freed, so a canvas that is disabled during static destruction at exit
    // still finds the list alive.
    static auto& canvases = *new std::vector<Canvas*>;
    return canvases;
}

/// A canvas within another draws and hits its own part of the tree.
bool startsAnotherCanvas(const Node& node) {
    // A canvas that is switched off does not count, so the nodes under it are walked as part of
    // the outer one.
    const Canvas* canvas = node.get<Canvas>();
    return canvas && canvas->isEnabled();
}

} // namespace

/// What the renderer sees of a canvas.
struct Canvas::Drawing final : CanvasDrawable {
    explicit Drawing(Canvas& canvas) : canvas(canvas) {}

    CanvasPlacement placement() const override {
        const bool overlay = canvas.isOverlay();
        const Canvas& root = canvas.rootCanvas();
        // A root in world mode passes no camera even if one is set.
        return {overlay, canvas.sortOrder, canvas.node().worldMatrix(), canvas.node().layer(),
                overlay || root.mode != Mode::Camera ? nullptr : root.worldCamera.get()};
    }

    std::span<const CanvasBatch> batches(const Camera* camera) override {
        const Mat4 toWorld = canvas.node().worldMatrix();
        // Without a camera the world's x and y are taken as pixels. The matrix is captured by
        // value because the function moves into the painter, which outlives this call.
        Painter::ToPixels toPixels = [toWorld](Vec3 point) { return Vec2(transformPoint(toWorld, point)); };
        if (camera)
            toPixels = [toWorld, camera](Vec3 point) {
                return Vec2(camera->worldToScreenPoint(transformPoint(toWorld, point)));
            };
        // The painter is a member, so what it holds lasts beyond this call; the next call replaces
        // it.
        painter.emplace(std::move(toPixels), camera == nullptr);
        canvas.forEachGraphic([this](Graphic& graphic, const Inherited& inherited) {
            painter->begin(graphic, inherited);
            graphic.paint(*painter);
        });
        return painter->finish();
    }

    Canvas& canvas;
    std::optional<Painter> painter;
};

Canvas::Canvas() : drawing(std::make_unique<Drawing>(*this)) {}

// Defined here because unique_ptr can only destroy Drawing where that type is complete.
Canvas::~Canvas() = default;

void Canvas::describe(Fields& fields) {
    Widget::describe(fields);
    fields("mode", mode)("sortOrder", sortOrder)("worldCamera", worldCamera)("planeDistance", planeDistance);
}

const Canvas& Canvas::rootCanvas() const {
    // The climb goes on past the first canvas found, so the outermost wins, whether or not it is
    // enabled.
    const Canvas* root = this;
    for (const Node* above = node().parent(); above; above = above->parent())
        if (const Canvas* outer = above->get<Canvas>())
            root = outer;
    return *root;
}

bool Canvas::isOverlay() const {
    const Canvas& root = rootCanvas();
    return root.mode == Mode::Overlay || (root.mode == Mode::Camera && !root.worldCamera);
}

Camera* Canvas::eventCamera() const {
    if (isOverlay())
        return nullptr;
    const Canvas& root = rootCanvas();
    // A root without a camera gets here only in world mode, as in camera mode it counts as an
    // overlay. The main camera stands in, and callers must allow for null.
    return root.worldCamera ? root.worldCamera.get() : Camera::main();
}

Vec2 Canvas::pixelArea() const {
    const Canvas& root = rootCanvas();
    if (root.mode == Mode::Camera && root.worldCamera)
        return Vec2(root.worldCamera->pixelSize());
    return screen::size();
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    // A scaler on a world canvas has no effect. Otherwise only the scaler on the root's node
    // counts, not one on a nested canvas.
    if (root.mode == Mode::World)
        return 1;
    const CanvasScaler* scaler = root.node().get<CanvasScaler>();
    return scaler ? scaler->scaleFor(pixelArea()) : 1;
}

void Canvas::fit() {
    RectTransform& area = rectTransform();
    const Node* parent = node().parent();
    if (parent && parent->getInParents<Canvas>()) {
        // Within another canvas it fills its parent.
        const Anchors fill{{0, 0}, {1, 1}};
        // Setters are called only on a difference, so a frame in which nothing changed sets no
        // anchors or size.
        if (area.anchors().min != fill.min || area.anchors().max != fill.max)
            area.setAnchors(fill);
        if (area.sizeDelta() != Vec2(0) || area.anchoredPosition() != Vec2(0)) {
            area.setSizeDelta(Vec2(0));
            area.setAnchoredPosition(Vec2(0));
        }
        return;
    }
    // A world canvas keeps the size and place that the scene gave it.
    if (mode == Mode::World)
        return;
    if (mode == Mode::Camera && worldCamera) {
        standBefore(*worldCamera);
        return;
    }
    // An overlay's units are the screen's pixels, with its centre at the screen's.
    const Vec2 pixels = pixelArea();
    // With a reference of 1080 by 1920 on a screen of 540 by 960 the scale is 0.5. The area
    // becomes 1080 by 1920 units, and the node's scale of 0.5 brings it back to the screen's
    // pixels.
    const float scale = scaleFactor();
    if (area.sizeDelta() != pixels / scale)
        area.setSizeDelta(pixels / scale);
    node().setLocalRotation(Quat(1, 0, 0, 0));
    node().setLocalScale(Vec3(scale));
    node().setLocalPosition(Vec3(pixels * 0.5f, 0));
}

void Canvas::standBefore(const Camera& camera) {
    RectTransform& area = rectTransform();
    const Vec2 pixels = pixelArea();
    const Vec2 size = pixels / scaleFactor();
    if (area.sizeDelta() != size)
        area.setSizeDelta(size);
    // The height of the view in world units at the plane. A field of view of 60 degrees at
    // distance 10 gives 2 * 10 * tan(30°), about 11.5. An orthographic size is half the height, at
    // whatever distance.
    const float viewHeight = camera.orthographic
                                 ? camera.orthographicSize * 2
                                 : 2 * planeDistance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const Node& eye = camera.node();
    node().setPosition(eye.position() + eye.forward() * planeDistance);
    node().setRotation(eye.rotation());
    // Shrinks the canvas's units to the view: 11.5 world units over 1920 canvas units is about
    // 0.006. A height of zero would divide by zero, so the scale is then 1.
    node().setLocalScale(Vec3(size.y > 0 ? viewHeight / size.y : 1));
}

std::optional<Vec3> Canvas::screenToWorld(Vec2 screenPoint) const {
    if (isOverlay())
        return Vec3(screenPoint, 0);
    const Camera* camera = eventCamera();
    if (!camera)
        return std::nullopt;
    const Ray ray = camera->screenPointToRay(screenPoint);
    const Vec3 normal = node().forward();
    const float facing = glm::dot(ray.direction, normal);
    // The ray runs almost along the plane, and the division below would give a huge or infinite
    // distance.
    if (std::abs(facing) < 1e-6f)
        return std::nullopt;
    // Distance along the ray is the gap along the normal over the ray's share in that direction: a
    // gap of 10 with a facing of 0.5 is met at 20. A negative result lies behind the ray's start.
    const float distance = glm::dot(node().position() - ray.origin, normal) / facing;
    if (distance < 0)
        return std::nullopt;
    return ray.at(distance);
}

Vec2 Canvas::worldToScreen(Vec3 worldPoint) const {
    const Camera* camera = eventCamera();
    // A world canvas also takes the second way when there is no main camera.
    return camera ? Vec2(camera->worldToScreenPoint(worldPoint)) : Vec2(worldPoint);
}

std::vector<Graphic*> Canvas::raycast(Vec2 screenPoint) const {
    const std::optional<Vec3> world = screenToWorld(screenPoint);
    if (!world)
        return {};
    // The clip is tested in the canvas's own coordinates, so the point is converted once, before
    // the walk.
    const Vec3 onCanvas = transformPoint(glm::inverse(node().worldMatrix()), *world);
    std::vector<Graphic*> hits;
    walk(true, [&](Graphic& graphic, const Inherited& inherited) {
        if (!graphic.raycastTarget || !inherited.catchesPointer)
            return;
        if (inherited.clip && !inherited.clip->contains(Vec2(onCanvas)))
            return;
        // The product takes the graphic's units to the canvas's, and its inverse goes back. A
        // turned or scaled graphic can thus be tested against its plain, upright rectangle.
        const Mat4 toLocal = glm::inverse(inherited.worldToCanvas * graphic.node().worldMatrix());
        const Vec3 local = transformPoint(toLocal, Vec3(Vec2(onCanvas), 0));
        if (graphic.rectTransform().rect().contains(Vec2(local)) && graphic.isHitAt(*world))
            hits.push_back(&graphic);
    });
    // The walk runs in drawing order, back to front, and callers want the topmost first.
    std::ranges::reverse(hits);
    return hits;
}

void Canvas::forEachGraphic(const Visit& visit) const {
    walk(false, visit);
}

void Canvas::walk(bool forHits, const Visit& visit) const {
    // A canvas that is not running visits nothing, so it has neither batches nor hits.
    if (!isRunning())
        return;
    Inherited inherited;
    inherited.worldToCanvas = glm::inverse(node().worldMatrix());
    inherited.forHits = forHits;
    handDownFromAbove(inherited);
    visitTree(node(), inherited, visit);
}

void Canvas::handDownFromAbove(Inherited& inherited) const {
    // A canvas within another is faded, clipped and kept from the pointer by what stands above it there.
    std::vector<const Node*> above;
    for (const Node* parent = node().parent(); parent && parent->getInParents<Canvas>();
         parent = parent->parent())
        above.push_back(parent);
    // Collected from the inside out, so read backwards: the outermost widget hands down first, as
    // it would in a walk from the root.
    for (const Node* from : above | std::views::reverse)
        for (int index = 0; index < from->componentCount(); ++index)
            if (const auto* widget = dynamic_cast<const Widget*>(&from->component(index));
                widget && widget->isRunning())
                widget->handDown(inherited);
}

// `inherited` is passed by value, so what one child's widgets add to it never reaches the child's
// siblings. An inactive node drops out with everything below it.
void Canvas::visitTree(Node& from, Inherited inherited, const Visit& visit) const {
    if (!from.isActive())
        return;
    const int count = from.componentCount();
    // All widgets of the node hand down before its graphics are visited, so a group also affects a
    // graphic that comes before it among the components.
    for (int index = 0; index < count; ++index)
        if (const auto* widget = dynamic_cast<const Widget*>(&from.component(index));
            widget && widget->isRunning())
            widget->handDown(inherited);
    for (int index = 0; index < count; ++index)
        if (auto* graphic = dynamic_cast<Graphic*>(&from.component(index)); graphic && graphic->isRunning())
            visit(*graphic, inherited);
    for (int index = 0; index < from.childCount(); ++index) {
        Node& child = from.child(index);
        // A nested canvas walks its own tree and fetches what stands above it through
        // handDownFromAbove. Entering it here would draw its graphics twice.
        if (!startsAnotherCanvas(child))
            visitTree(child, inherited, visit);
    }
}

void Canvas::onEnable() {
    runningCanvases().push_back(this);
    // Fitted before it is shown, so it does not appear with an old size.
    fit();
    drawing->setShown(true);
}

void Canvas::onDisable() {
    std::erase(runningCanvases(), this);
    drawing->setShown(false);
}

std::vector<Canvas*> Canvas::all() {
    // Sorts a copy, so the shared list keeps the order of switching on. The stable sort needs that
    // order to put the later of two equals in front.
    std::vector<Canvas*> canvases = runningCanvases();
    // Overlays are in front of everything in the world; within each, the sort order decides.
    std::ranges::stable_sort(canvases, [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->isOverlay();
        const bool bOverlay = b->isOverlay();
        // True only when b alone is the overlay, which puts a behind it.
        if (aOverlay != bOverlay)
            return bOverlay;
        return a->sortOrder < b->sortOrder;
    });
    return canvases;
}

void CanvasScaler::describe(Fields& fields) {
    Component::describe(fields);
    fields("referenceResolution", referenceResolution);
}

float CanvasScaler::scaleFor(Vec2 screenSize) const {
    // A reference without a positive size would divide by zero or flip the scale, so it counts as
    // no scaling.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    // The smaller ratio lets both sides fit: 1080 by 2400 against 1080 by 1920 gives 1 and 1.25,
    // so 1 is used and the extra height stays free.
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

} // namespace engine
