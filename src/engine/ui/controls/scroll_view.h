#pragma once

#include "engine/ui/event_system.h"
#include "engine/ui/widget.h"

namespace engine {

/// A window on a larger child that the finger drags and flings. A `RectMask` hides the rest.
class ScrollView final : public Widget, public DragHandler {
public:
    /// Whether the content stops dead at its ends, or stretches past them and springs back.
    enum class Movement { Clamped, Elastic };

    void describe(Fields& fields) override;

    /// The window: the field "viewport", or else its own rectangle.
    RectTransform& viewport() const;

    /// (0, 0) shows the content's bottom left and (1, 1) its top right. Setting it stops a fling.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float value) { scrollTo(0, value); }

    void stopMovement() { velocity = {}; }

    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;
    void onWheel(Vec2 notches) override;

    /// A child of the viewport.
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    bool inertia = true;

private:
    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

    /// The anchored positions between which the content covers the viewport.
    Rect travel() const;
    Vec2 withinTravel(Vec2 position) const;
    Vec2 alongAxes(Vec2 vector) const;
    Vec2 toViewport(Vec2 screenPoint) const;
    void scrollTo(int axis, float share);
    void coast(float seconds);

    Ref<RectTransform> window;
    Vec2 velocity;
    Vec2 grip; ///< From the finger to the content, during a drag.
    Vec2 lastPosition;
    bool dragging = false;
};

} // namespace engine
