/*
 * Scrolls by changing the content's anchored position within a range that is worked out afresh
 * from the rectangles at each use. During a drag the handlers place the content, while lateUpdate
 * measures its speed. After the drag, lateUpdate lets it coast on that speed. Wheel and direct
 * scrolling clear the speed and set `lastPosition` too, so that their jump is not taken for a
 * finger's movement.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/assets/fields.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Seconds that content stretched past an end takes, about, to spring back.
constexpr float elasticity = 0.1f;
/// The share of a fling's speed that is left after one second.
constexpr float decelerationRate = 0.135f;
/// Slower than this, in units a second, a fling stops.
constexpr float restingSpeed = 1;
/// Canvas units that one notch of the wheel scrolls.
constexpr float wheelStep = 120;
/// How hard content pulls back when the finger stretches it past an end.
constexpr float stretchStiffness = 0.55f;

/// How far content goes past an end when the finger would take it `overshoot` past: less and less.
float stretched(float overshoot, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // Nears the size of the view but never reaches it: an overshoot of 100 in a view of 400 moves
    // the content about 48. The sign is put back afterwards.
    const float share = 1 - 1 / (std::abs(overshoot) * stretchStiffness / viewSize + 1);
    return std::copysign(share * viewSize, overshoot);
}

/// Moves towards `target` as a critically damped spring that settles in about `smoothTime`.
float springTowards(float current, float target, float& velocity, float smoothTime, float seconds) {
    const float omega = 2 / smoothTime;
    const float x = omega * seconds;
    // The polynomial approximates e to the power x, so this decays like e to the power -x and
    // stays between 0 and 1 however long the frame is.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * seconds;
    // The caller's speed is updated in place and must be kept for the next frame.
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

} // namespace

void ScrollView::describe(Fields& fields) {
    Widget::describe(fields);
    fields("content", content)("viewport", window)("horizontal", horizontal)("vertical", vertical)(
        "movement", movement)("inertia", inertia);
}

RectTransform& ScrollView::viewport() const {
    return window ? *window : rectTransform();
}

void ScrollView::awake() {
    if (content)
        lastPosition = content->anchoredPosition();
}

Rect ScrollView::travel() const {
    const Rect view = viewport().rect();
    const Vec2 scale(content->node().localScale());
    const Rect own{content->rect().min * scale, content->rect().max * scale};
    // The part of the local position that does not come from the anchored position. Taking it off
    // turns local bounds into anchored ones.
    const Vec2 anchor = Vec2(content->node().localPosition()) - content->anchoredPosition();
    // At `min` the right and top edges meet, at `max` the left and bottom ones. With a view from 0
    // to 400, content from 0 to 1000 and no anchor offset, y runs from -600 to 0.
    Rect range{view.max - own.max - anchor, view.min - own.min - anchor};
    // Content smaller than the window keeps to its left, and to its top.
    range.min.x = std::min(range.min.x, range.max.x);
    // This also keeps min from exceeding max, which the clamps rely on. Content 100 tall in that
    // view gives a min of 300 and a max of 0; both become 300, where the tops meet.
    range.max.y = std::max(range.max.y, range.min.y);
    return range;
}

Vec2 ScrollView::withinTravel(Vec2 position) const {
    const Rect range = travel();
    return glm::clamp(position, range.min, range.max);
}

Vec2 ScrollView::alongAxes(Vec2 vector) const {
    return {horizontal ? vector.x : 0, vertical ? vector.y : 0};
}

Vec2 ScrollView::toViewport(Vec2 screenPoint) const {
    const Canvas* own = canvas();
    const std::optional<Vec3> world = own ? own->screenToWorld(screenPoint) : std::nullopt;
    // Without a canvas, or when the point misses its plane, the screen point is used as it is.
    return world ? Vec2(viewport().node().toLocal(*world)) : Vec2(screenPoint);
}

Vec2 ScrollView::normalizedPosition() const {
    if (!content)
        return {};
    const Rect range = travel();
    const Vec2 position = content->anchoredPosition();
    Vec2 share;
    for (int axis = 0; axis < 2; ++axis) {
        const float span = range.max[axis] - range.min[axis];
        // Position falls as the share rises: -150 in a range from -600 to 0 is 0.25. Without room
        // to move the share is 0, which avoids dividing by zero.
        share[axis] = span > 0 ? (range.max[axis] - position[axis]) / span : 0;
    }
    return share;
}

void ScrollView::setNormalizedPosition(Vec2 value) {
    scrollTo(0, value.x);
    scrollTo(1, value.y);
}

void ScrollView::scrollTo(int axis, float share) {
    velocity[axis] = 0;
    if (!content)
        return;
    const Rect range = travel();
    Vec2 position = content->anchoredPosition();
    // The share is not clamped, so a value outside 0 to 1 puts the content past an end.
    position[axis] = range.max[axis] - share * (range.max[axis] - range.min[axis]);
    content->setAnchoredPosition(position);
    lastPosition = position;
}

void ScrollView::onBeginDrag(const PointerEvent& event) {
    if (!content)
        return;
    dragging = true;
    velocity = {};
    // Taken from where the finger was pressed, not where the drag was noticed, so the movement in
    // between is not lost.
    grip = content->anchoredPosition() - toViewport(event.pressPosition);
}

void ScrollView::onDrag(const PointerEvent& event) {
    if (!dragging || !content)
        return;
    const Vec2 position = content->anchoredPosition();
    // On a locked axis the difference is dropped and the content stays where it is.
    const Vec2 wanted = position + alongAxes(toViewport(event.position) + grip - position);
    const Rect range = travel();
    const Vec2 viewSize = viewport().rect().size();
    Vec2 next = wanted;
    for (int axis = 0; axis < 2; ++axis) {
        const float bound = std::clamp(wanted[axis], range.min[axis], range.max[axis]);
        // The stretch is worked out from where the finger wants the content, not from its
        // stretched place, so on a dragged axis it does not build up from event to event.
        if (movement == Movement::Elastic)
            next[axis] = bound + stretched(wanted[axis] - bound, viewSize[axis]);
        else
            next[axis] = bound;
    }
    content->setAnchoredPosition(next);
}

void ScrollView::onEndDrag(const PointerEvent&) {
    // The speed is kept, as coast turns it into the fling.
    dragging = false;
}

void ScrollView::onWheel(Vec2 notches) {
    if (!content)
        return;
    // The wheel turned away from the player shows what lies above, or to the left in a row.
    const Vec2 step = vertical ? Vec2(-notches.x, -notches.y) : Vec2(-notches.x + notches.y, 0);
    // The wheel stops at the ends even when the movement is elastic.
    const Vec2 position = withinTravel(content->anchoredPosition() + alongAxes(step * wheelStep));
    velocity = {};
    content->setAnchoredPosition(position);
    lastPosition = position;
}

void ScrollView::lateUpdate() {
    // A frame of no length would divide by zero below.
    const float seconds = time::realDelta();
    if (!content || seconds <= 0)
        return;
    const Vec2 position = content->anchoredPosition();
    if (dragging) {
        // Blends the new speed in by the frame's length: about 0.17 of it at 60 frames a second,
        // all of it from 0.1 seconds up. One jerky frame counts for little, and a finger that
        // rests before lifting lets the speed fade.
        velocity = glm::mix(velocity, (position - lastPosition) / seconds, std::min(1.0f, seconds * 10));
        lastPosition = position;
        return;
    }
    coast(seconds);
}

void ScrollView::coast(float seconds) {
    const Vec2 position = content->anchoredPosition();
    const Rect range = travel();
    Vec2 next = position;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) {
            velocity[axis] = 0;
            continue;
        }
        const float bound = std::clamp(next[axis], range.min[axis], range.max[axis]);
        // Past an end the spring takes over from the fling and inherits its speed, so the content
        // may run on a little before it returns.
        if (movement == Movement::Elastic && bound != next[axis]) {
            next[axis] = springTowards(next[axis], bound, velocity[axis], elasticity, seconds);
            // A spring only creeps up on its target, so the last half unit is skipped.
            if (std::abs(next[axis] - bound) < 0.5f) {
                next[axis] = bound;
                velocity[axis] = 0;
            }
            continue;
        }
        if (inertia) {
            // The power makes the loss independent of the frame rate: 1000 units a second become
            // 135 after one second, in however many steps.
            velocity[axis] *= std::pow(decelerationRate, seconds);
            if (std::abs(velocity[axis]) < restingSpeed)
                velocity[axis] = 0;
            next[axis] += velocity[axis] * seconds;
        } else {
            velocity[axis] = 0;
        }
        // At a hard end the speed goes too, or it would keep pushing against the end.
        if (movement == Movement::Clamped &&
            next[axis] != std::clamp(next[axis], range.min[axis], range.max[axis])) {
            next[axis] = std::clamp(next[axis], range.min[axis], range.max[axis]);
            velocity[axis] = 0;
        }
    }
    if (next != position)
        content->setAnchoredPosition(next);
    // Kept up to date while coasting, so the next drag measures from here.
    lastPosition = next;
}

void ScrollView::onDisable() {
    // Otherwise the view would come back still held by a finger or in the middle of a fling.
    dragging = false;
    velocity = {};
}

} // namespace engine
