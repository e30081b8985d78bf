#pragma once

#include "engine/scene/node.h"

namespace engine {

class Selectable;
struct Touch;

/// A finger's part in a drag. Points are pixels of the screen.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
};

/// For a component that takes drags which begin on its node or below it. The nearest node that has any gets
/// the drag, and all those on that node are told.
class DragHandler {
public:
    virtual ~DragHandler() = default;

    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onWheel(Vec2 /*notches*/) {}
};

/// Hands touches to the controls under them. While it is not enabled, no control hears of any.
class EventSystem final : public Component {
public:
    /// The scene's own, made when it is first asked for.
    static EventSystem& current();

    /// The nodes of the graphics at a point of the screen, topmost first. It works while switched off too.
    static std::vector<Node*> raycast(Vec2 screenPoint);

    /// The control that the latest touch began on; null when it began on none.
    Node* selected() const;
    void select(Selectable* control);

    /// The engine's step of each frame.
    void processInput();

private:
    struct Finger {
        int id = 0;
        Vec2 pressPosition;
        Ref<Selectable> pressed;
        Ref<Node> dragged;
        bool dragging = false;
    };

    void awake() override;
    void onDisable() override;

    void press(const Touch& touch);
    void move(Finger& finger, const Touch& touch);
    void lift(const Finger& finger, const Touch& touch);
    void letGo(const Finger& finger, const PointerEvent& event);
    void turnWheel(Vec2 notches);

    std::vector<Finger> fingers;
    Ref<Selectable> selection;
};

} // namespace engine
