#pragma once

#include "engine/ui/widget.h"

#include <functional>

namespace engine {

class Camera;
class Graphic;

/// The root of a piece of interface. Its graphics are drawn parents first, and siblings in order.
///
/// A canvas within another takes the outer one's mode and scale, fills its parent, and is drawn at its own
/// place in the sort order. The groups and masks above it in the outer one fade, clip and block it too.
class Canvas final : public Widget {
public:
    Canvas();
    ~Canvas() override;

    enum class Mode {
        Overlay, ///< Over everything. Its world units are the screen's pixels.
        Camera,  ///< Fills the view of `worldCamera`, at `planeDistance`; an overlay while there is none.
        World,   ///< A flat thing in the scene.
    };

    void describe(Fields& fields) override;

    Mode mode = Mode::Overlay;
    /// Higher is in front; of equals, the one switched on last.
    int sortOrder = 0;
    Ref<Camera> worldCamera;
    float planeDistance = 10;

    /// Pixels to one of its units.
    float scaleFactor() const;
    /// Itself, unless it is within another.
    const Canvas& rootCanvas() const;
    bool isOverlay() const;
    /// The camera through which the pointer reaches it; null for an overlay.
    Camera* eventCamera() const;

    /// Where a point of the screen meets the canvas, in the world. None when it misses the canvas's plane.
    std::optional<Vec3> screenToWorld(Vec2 screenPoint) const;
    Vec2 worldToScreen(Vec3 worldPoint) const;

    /// Its graphics that catch the pointer at this point, topmost first.
    std::vector<Graphic*> raycast(Vec2 screenPoint) const;

    using Visit = std::function<void(Graphic&, const Inherited&)>;
    /// Every graphic that is switched on, in drawing order.
    void forEachGraphic(const Visit& visit) const;

    /// Takes the size and place that the screen gives it. The engine does so every frame.
    void fit();

    /// Those that are running, from back to front.
    static std::vector<Canvas*> all();

private:
    struct Drawing;

    void onEnable() override;
    void onDisable() override;
    void onParentChanged() override { fit(); }

    void walk(bool forHits, const Visit& visit) const;
    void handDownFromAbove(Inherited& inherited) const;
    void visitTree(Node& from, Inherited inherited, const Visit& visit) const;
    void standBefore(const Camera& camera);
    /// Pixels of the screen, or of the camera's texture, that it covers.
    Vec2 pixelArea() const;

    std::unique_ptr<Drawing> drawing;
};

/// Scales its canvas so that the reference resolution always fits on the screen. A screen of another shape
/// shows more at the sides, or above and below.
class CanvasScaler final : public Component {
public:
    void describe(Fields& fields) override;

    float scaleFor(Vec2 screenSize) const;

    Vec2 referenceResolution{1080, 1920};
};

} // namespace engine
