/*
 * Turns the host's events into the state that the game reads during one frame: touches, pointer,
 * wheel, keys and text. beginFrame advances the clock, ages what the last frame left, applies the
 * new events in order and then copies the fingers into the list that touches() hands out.
 * Everything lives in one State without a lock, so feeding and reading belong on one thread.
 */
#include "engine/host/input.h"

#include "engine/host/input_feed.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace engine::input {
namespace {

struct Finger {
    Touch touch;
    double lastChange = 0;        ///< On the input's clock.
    std::optional<Vec2> liftedAt; ///< Lifted in the frame in which it began: it ends in the next.
};

struct State {
    double clock = 0; ///< Real seconds, summed over frames.
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    Vec2 pointer{0, 0};
    Vec2 wheel{0, 0};
    // One bit for each Key by its number; a Key numbered 8 or more would make set and test throw.
    std::bitset<8> pressed;
    std::string typed;
    bool gyroscopeOn = false;
};

State& state() {
    static State input;
    return input;
}

/// The finger of that id that is still on the screen.
Finger* onScreen(int id) {
    // A finger that has ended or is waiting to end does not count, so the same id may go down
    // again within the frame and becomes a touch of its own.
    for (Finger& finger : state().fingers)
        if (finger.touch.fingerId == id && finger.touch.phase != TouchPhase::Ended && !finger.liftedAt)
            return &finger;
    return nullptr;
}

void moveTo(Finger& finger, Vec2 position) {
    State& input = state();
    // Deltas add up over a frame: moves from 10 to 14 and on to 19 leave a delta of 9.
    finger.touch.delta += position - finger.touch.position;
    finger.touch.position = position;
    // Its deltaTime was set as the frame began, from the change before this one.
    finger.lastChange = input.clock;
}

/// What lasted one frame goes; what went on is stationary until an event says otherwise.
void carryOver() {
    State& input = state();
    // Erasing comes before the phases change below. A lift that was held back becomes Ended in
    // this pass and so stays listed for one frame.
    std::erase_if(input.fingers,
                  [](const Finger& finger) { return finger.touch.phase == TouchPhase::Ended; });
    for (Finger& finger : input.fingers) {
        finger.touch.delta = {0, 0};
        // Taken before moveTo, which sets lastChange to the present: at clock 10.00 with a last
        // change at 9.95 it is 0.05.
        finger.touch.deltaTime = static_cast<float>(input.clock - finger.lastChange);
        if (finger.liftedAt) {
            moveTo(finger, *finger.liftedAt);
            finger.touch.phase = TouchPhase::Ended;
            finger.liftedAt.reset();
        } else {
            finger.touch.phase = TouchPhase::Stationary;
        }
    }
    input.wheel = {0, 0};
    input.pressed.reset();
    input.typed.clear();
}

void fingerDown(int id, Vec2 position) {
    // A second press of a finger already down counts as a move and keeps its phase.
    if (Finger* finger = onScreen(id)) {
        moveTo(*finger, position);
        return;
    }
    state().fingers.push_back({{id, TouchPhase::Began, position, {0, 0}, 0}, state().clock, std::nullopt});
}

void fingerMove(int id, Vec2 position) {
    Finger* finger = onScreen(id);
    if (!finger)
        return;
    moveTo(*finger, position);
    // A finger that began in this frame stays Began although it moved, so pointerPressed does not
    // miss it.
    if (finger->touch.phase == TouchPhase::Stationary)
        finger->touch.phase = TouchPhase::Moved;
}

void fingerUp(int id, Vec2 position) {
    Finger* finger = onScreen(id);
    if (!finger)
        return;
    // Every touch shows its beginning to the game, however short it was.
    if (finger->touch.phase == TouchPhase::Began) {
        // A tap within one frame shows as Began now and as Ended in the next, when carryOver moves
        // it to this position.
        finger->liftedAt = position;
        return;
    }
    moveTo(*finger, position);
    finger->touch.phase = TouchPhase::Ended;
}

void take(const HostEvent& event) {
    State& input = state();
    switch (event.kind) {
    case HostEvent::Kind::FingerDown: fingerDown(event.finger, event.position); break;
    case HostEvent::Kind::FingerMove: fingerMove(event.finger, event.position); break;
    case HostEvent::Kind::FingerUp: fingerUp(event.finger, event.position); break;
    case HostEvent::Kind::Hover: input.pointer = event.position; break;
    case HostEvent::Kind::Wheel: input.wheel += event.position; break;
    case HostEvent::Kind::KeyDown: input.pressed.set(static_cast<std::size_t>(event.key)); break;
    case HostEvent::Kind::Text: input.typed += event.text; break;
    case HostEvent::Kind::Pause:
    case HostEvent::Kind::Resume:
    case HostEvent::Kind::Quit: break;
    }
}

// The oldest finger still listed. Once it is gone the next one takes its place, so pointerHeld can
// stay true without a new pointerPressed.
const Touch* first() {
    const auto& touches = state().touches;
    return touches.empty() ? nullptr : &touches.front();
}

} // namespace

void beginFrame(std::span<const HostEvent> events, float realDelta) {
    State& input = state();
    // The clock moves first, because carryOver measures against it and events are stamped with it.
    input.clock += realDelta;
    carryOver();
    for (const HostEvent& event : events)
        take(event);
    // Rebuilding the list invalidates the spans that touches() gave out earlier.
    input.touches.clear();
    for (const Finger& finger : input.fingers)
        input.touches.push_back(finger.touch);
    if (const Touch* touch = first())
        input.pointer = touch->position;
}

// Later moves and lifts of the forgotten fingers find no match and are ignored. The pointer's last
// position stays.
void reset() {
    state().fingers.clear();
    state().touches.clear();
}

std::span<const Touch> touches() {
    return state().touches;
}

Vec2 pointer() {
    return state().pointer;
}

bool pointerPressed() {
    const Touch* touch = first();
    return touch && touch->phase == TouchPhase::Began;
}

bool pointerHeld() {
    const Touch* touch = first();
    return touch && touch->phase != TouchPhase::Ended;
}

bool pointerReleased() {
    const Touch* touch = first();
    return touch && touch->phase == TouchPhase::Ended;
}

Vec2 wheel() {
    return state().wheel;
}

bool keyPressed(Key key) {
    return state().pressed.test(static_cast<std::size_t>(key));
}

const std::string& typedText() {
    return state().typed;
}

bool hasGyroscope() {
    return hasHost() && host().gyroscope().has_value();
}

void enableGyroscope(bool on) {
    state().gyroscopeOn = on;
}

Vec3 rotationRate() {
    // With the gyroscope off the host is not even asked.
    if (!state().gyroscopeOn || !hasHost())
        return {0, 0, 0};
    return host().gyroscope().value_or(Vec3{0, 0, 0});
}

Vec3 acceleration() {
    return hasHost() ? host().accelerometer() : Vec3{0, 0, 0};
}

} // namespace engine::input

namespace engine::screen {

// Unlike the input functions above, these throw when there is no host. The bars beside the
// viewport are not counted.
int width() {
    return host().viewport().size.x;
}

int height() {
    return host().viewport().size.y;
}

Vec2 size() {
    return Vec2(host().viewport().size);
}

} // namespace engine::screen
