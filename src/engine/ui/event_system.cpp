/*
 * Turns each frame's touches into presses, clicks, drags and wheel turns. processInput matches
 * touches to Finger records by id: a touch that has just begun gets a record in press, a known one
 * goes through move, and one that ends loses its record before lift. The topmost graphic hit
 * decides both the control pressed and the node dragged, each searched for from there upwards.
 */
#include "engine/ui/event_system.h"

#include "engine/core/guard.h"
#include "engine/host/input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/graphic.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

/// The share of the screen's height that a finger moves before its touch becomes a drag.
constexpr float dragThresholdShare = 0.01f;
constexpr float smallestDragThreshold = 4; ///< Pixels.

Ref<EventSystem>& currentSystem() {
    // Never deleted, so no destructor runs at exit while other code may still ask for it.
    static auto& system = *new Ref<EventSystem>;
    return system;
}

float dragThreshold() {
    // On a screen 1920 pixels high this gives 19.2; below a height of 400 the floor of 4 takes
    // over.
    return std::max(smallestDragThreshold, dragThresholdShare * static_cast<float>(screen::height()));
}

/// The control that a touch at this node presses: the nearest at or above it. One that is switched off, or
/// in a group that is, takes the touch and does nothing with it.
Selectable* pressable(Node& hit) {
    // A control that is not running is passed over, and the search goes on upwards.
    for (Node* at = &hit; at; at = at->parent())
        for (Selectable* control : at->getAll<Selectable>())
            if (control->isRunning())
                return control->interactable && CanvasGroup::allowsInteraction(*at) ? control : nullptr;
    return nullptr;
}

// DragHandler is no Component itself, so each component is cast across to it. A node whose
// handlers are all stopped gives an empty list, which lets dragTarget look further up.
std::vector<DragHandler*> dragHandlersOn(const Node& node) {
    std::vector<DragHandler*> handlers;
    for (int index = 0; index < node.componentCount(); ++index)
        if (auto* handler = dynamic_cast<DragHandler*>(&node.component(index));
            handler && node.component(index).isRunning())
            handlers.push_back(handler);
    return handlers;
}

/// The nearest node at or above the hit that takes drags.
Node* dragTarget(Node& hit) {
    for (Node* at = &hit; at; at = at->parent())
        if (!dragHandlersOn(*at).empty())
            return at;
    return nullptr;
}

// The argument types are deduced from the member pointer alone, and the arguments are held by
// value while the handlers run.
template <class... Args>
void tell(Node& node, void (DragHandler::*what)(Args...), std::remove_cvref_t<Args>... args) {
    for (DragHandler* handler : dragHandlersOn(node)) {
        const auto& component = dynamic_cast<const Component&>(*handler);
        guard(describe(component), [&] { (handler->*what)(args...); });
    }
}

} // namespace

EventSystem& EventSystem::current() {
    Ref<EventSystem>& system = currentSystem();
    if (!system)
        system = &Node::create("EventSystem").add<EventSystem>();
    return *system;
}

std::vector<Node*> EventSystem::raycast(Vec2 screenPoint) {
    std::vector<Node*> hits;
    const std::vector<Canvas*> canvases = Canvas::all();
    // Goes from the last canvas to the first, so hits on a later canvas come before those on an
    // earlier one.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
        for (Graphic* graphic : (*canvas)->raycast(screenPoint))
            hits.push_back(&graphic->node());
    return hits;
}

Node* EventSystem::selected() const {
    return selection ? &selection->node() : nullptr;
}

void EventSystem::select(Selectable* control) {
    if (selection.get() == control)
        return;
    Selectable* previous = selection.get();
    // Stored before the old control is told, so deselected already sees the new selection.
    selection = control;
    if (previous)
        guard(engine::describe(*previous), [&] { previous->deselected(); });
}

void EventSystem::processInput() {
    const std::span<const Touch> touches = input::touches();
    // A finger that input no longer lists, as after a pause, is let go.
    std::erase_if(fingers, [&](const Finger& finger) {
        return std::ranges::none_of(touches, [&](const Touch& touch) { return touch.fingerId == finger.id; });
    });
    for (const Touch& touch : touches) {
        const auto finger = std::ranges::find(fingers, touch.fingerId, &Finger::id);
        if (finger == fingers.end()) {
            // A touch without a record that is past its beginning, such as one held since before
            // onDisable, is ignored until it ends.
            if (touch.phase == TouchPhase::Began)
                press(touch);
            continue;
        }
        move(*finger, touch);
        if (touch.phase == TouchPhase::Ended) {
            // Copied and erased first: lift runs control and handler code, and if that disables
            // the system, onDisable must not let this finger go a second time.
            const Finger lifted = *finger;
            fingers.erase(finger);
            lift(lifted, touch);
        }
    }
    if (const Vec2 notches = input::wheel(); notches != Vec2(0))
        turnWheel(notches);
}

void EventSystem::press(const Touch& touch) {
    Finger finger{touch.fingerId, touch.position};
    const std::vector<Node*> hits = raycast(touch.position);
    Selectable* control = nullptr;
    // Only the topmost hit counts, so a graphic with no control at or above it still shields what
    // lies behind.
    if (!hits.empty()) {
        control = pressable(*hits.front());
        finger.dragged = dragTarget(*hits.front());
    }
    if (control) {
        finger.pressed = control;
        control->setPressed(true);
    }
    fingers.push_back(finger);
    // Passes null when the touch found no usable control, which clears the selection.
    select(control);
}

void EventSystem::move(Finger& finger, const Touch& touch) {
    const PointerEvent event{touch.position, touch.delta, finger.pressPosition};
    if (!finger.dragging) {
        // Measured straight from the press position, not along the path. Without a node that takes
        // drags, the press lasts until the finger lifts.
        if (!finger.dragged || glm::length(touch.position - finger.pressPosition) < dragThreshold())
            return;
        // Once the finger is dragging, it no longer presses the control it began on.
        finger.dragging = true;
        if (Selectable* control = finger.pressed.get())
            control->setPressed(false);
        finger.pressed = nullptr;
        tell(*finger.dragged, &DragHandler::onBeginDrag, event);
    }
    // The frame that begins a drag also sends its first onDrag, with the same event.
    if (Node* dragged = finger.dragged.get())
        tell(*dragged, &DragHandler::onDrag, event);
}

void EventSystem::lift(const Finger& finger, const Touch& touch) {
    const PointerEvent event{touch.position, touch.delta, finger.pressPosition};
    letGo(finger, event);
    Selectable* control = finger.pressed.get();
    if (finger.dragging || !control)
        return;
    // It clicks only if the finger is lifted on it.
    const std::vector<Node*> hits = raycast(touch.position);
    // Searching again also drops the click if the control stopped being interactable during the
    // press.
    if (!hits.empty() && pressable(*hits.front()) == control)
        guard(engine::describe(*control), [&] { control->clicked(); });
}

// Serves both lift and onDisable. A node that was found at the press but never dragged hears of no
// end.
void EventSystem::letGo(const Finger& finger, const PointerEvent& event) {
    if (Selectable* control = finger.pressed.get())
        control->setPressed(false);
    if (Node* dragged = finger.dragged.get(); dragged && finger.dragging)
        tell(*dragged, &DragHandler::onEndDrag, event);
}

void EventSystem::turnWheel(Vec2 notches) {
    const std::vector<Node*> hits = raycast(input::pointer());
    if (hits.empty())
        return;
    if (Node* target = dragTarget(*hits.front()))
        tell(*target, &DragHandler::onWheel, notches);
}

void EventSystem::awake() {
    Ref<EventSystem>& system = currentSystem();
    // The first system to wake keeps the place; a later one does not replace it.
    if (!system)
        system = this;
}

void EventSystem::onDisable() {
    // Emptied before any handler runs, so code called from letGo finds no finger held. No click
    // follows.
    const std::vector<Finger> held = std::exchange(fingers, {});
    for (const Finger& finger : held)
        letGo(finger, {input::pointer(), {}, finger.pressPosition});
}

} // namespace engine
