/*
 * Advances timed changes and delayed calls by the game time of each `tween::update`. A tween is a
 * `Run` owned by the global list `runs`; a `Tween` is only a weak handle, so using it after the
 * run is gone does nothing. `pose` and `turn` drive nodes through `tween::value`, which maps
 * progress onto a range. Cancelling marks a run as ended, and `update` erases such runs after its
 * walk, so callbacks may start or cancel tweens.
 */
#include "engine/tween/tween.h"

#include "engine/core/guard.h"
#include "engine/scene/time.h"

#include <cmath>
#include <optional>

namespace engine {

struct Tween::Run {
    std::optional<Ref<Node>> owner;
    float seconds = 0;
    std::function<void(float)> apply;
    std::function<void()> complete;
    Easing easing = Easing::Linear;
    float elapsed = 0; ///< Below 0 during the delay.
    bool loops = false;
    bool paused = false;
    bool ended = false;

    // Without an owner only `ended` counts; an owner that has gone ends the tween, and `complete`
    // is not called.
    bool isOver() const { return ended || (owner && !*owner); }
    void advance(float delta);
};

void Tween::Run::advance(float delta) {
    elapsed += delta;
    if (elapsed < 0)
        return;
    // A loop of 2 s that reaches 2.3 goes on at 0.3, so it does not complete by itself. With 0
    // seconds there is nothing to wrap, and it ends after one pass.
    if (loops && seconds > 0)
        elapsed = std::fmod(elapsed, seconds);
    // Set before the callbacks, so that a `cancel` from `apply` is not overwritten. A length of 0
    // is over at once, which also keeps the division below from being reached.
    ended = elapsed >= seconds;
    if (apply)
        apply(ended ? 1 : engine::ease(easing, elapsed / seconds));
    if (elapsed >= seconds && complete)
        complete();
}

namespace {

std::vector<std::shared_ptr<Tween::Run>> runs;

Tween start(Tween::Run run) {
    return Tween(runs.emplace_back(std::make_shared<Tween::Run>(std::move(run))));
}

template <class Change>
Tween change(const std::weak_ptr<Tween::Run>& run, const Change& apply) {
    if (const auto running = run.lock())
        apply(*running);
    return Tween(run);
}

void forEachOf(const Node& node, void (Tween::*operation)() const) {
    for (const auto& run : runs)
        if (run->owner && run->owner->get() == &node)
            (Tween(run).*operation)();
}

Vec3 blend(Vec3 from, Vec3 to, float t) {
    // Gives the exact target at the end, which the sum could miss by rounding.
    return t == 1 ? to : from + (to - from) * t;
}

Quat blend(Quat from, Quat to, float t) {
    return glm::slerp(from, to, t);
}

template <class Value>
Tween pose(Node& node, Value (Node::*get)() const, void (Node::*set)(Value), Value to, float seconds) {
    return tween::value(node, 0, 1, seconds,
                        [&node, get, set, to, from = std::optional<Value>()](float t) mutable {
                            // Read at the first step, not at creation, so a delayed tween starts
                            // from where the node is by then, and a loop returns to that same
                            // value. The reference to `node` holds because `update` does not
                            // advance a run whose owner is gone.
                            if (!from)
                                from = (node.*get)();
                            (node.*set)(blend(*from, to, t));
                        });
}

/// The other two angles are read once: past a quarter turn they would come back flipped.
Tween turn(Node& node, int axis, float degrees, float seconds) {
    return tween::value(node, 0, 1, seconds,
                        [&node, axis, degrees, from = std::optional<Vec3>()](float t) mutable {
                            if (!from)
                                from = node.eulerAngles();
                            Vec3 angles = *from;
                            // The target is not wrapped: from a start of 10, a target of 370
                            // passes 190 halfway and makes a full turn.
                            angles[axis] = std::lerp(signedAngle(angles[axis]), degrees, t);
                            node.setEulerAngles(angles);
                        });
}

} // namespace

Tween Tween::ease(Easing easing) const {
    return change(run, [=](Run& it) { it.easing = easing; });
}

Tween Tween::delay(float seconds) const {
    // With a delay of 1 and frames of 0.4, `elapsed` goes to -0.6, -0.2 and 0.2, so the overshoot
    // counts towards the tween.
    return change(run, [=](Run& it) { it.elapsed = -seconds; });
}

Tween Tween::loop() const {
    return change(run, [](Run& it) { it.loops = true; });
}

Tween Tween::onComplete(std::function<void()> call) const {
    return change(run, [&](Run& it) { it.complete = std::move(call); });
}

void Tween::pause() const {
    change(run, [](Run& it) { it.paused = true; });
}

void Tween::resume() const {
    change(run, [](Run& it) { it.paused = false; });
}

void Tween::cancel() const {
    change(run, [](Run& it) { it.ended = true; });
}

bool Tween::isRunning() const {
    const auto running = run.lock();
    return running && !running->isOver();
}

namespace tween {

Tween move(Node& node, Vec3 worldPosition, float seconds) {
    return pose(node, &Node::position, &Node::setPosition, worldPosition, seconds);
}

Tween moveLocal(Node& node, Vec3 localPosition, float seconds) {
    return pose(node, &Node::localPosition, &Node::setLocalPosition, localPosition, seconds);
}

Tween scale(Node& node, Vec3 localScale, float seconds) {
    return pose(node, &Node::localScale, &Node::setLocalScale, localScale, seconds);
}

Tween rotate(Node& node, Vec3 degrees, float seconds) {
    // A quaternion keeps no whole turns, and `slerp` takes the shorter way: from no rotation, 270
    // degrees about one axis turns 90 backwards.
    return pose(node, &Node::rotation, &Node::setRotation, fromEuler(degrees), seconds);
}

Tween rotateX(Node& node, float degrees, float seconds) {
    return turn(node, 0, degrees, seconds);
}

Tween rotateY(Node& node, float degrees, float seconds) {
    return turn(node, 1, degrees, seconds);
}

Tween value(Node& owner, float from, float to, float seconds, std::function<void(float)> apply) {
    auto step = [from, to, apply = std::move(apply)](float t) { apply(std::lerp(from, to, t)); };
    return start({.owner = Ref<Node>(owner), .seconds = seconds, .apply = std::move(step)});
}

Tween delayedCall(float seconds, std::function<void()> call) {
    // With no `apply`, the run only counts game time, so slow motion stretches the wait.
    return start({.seconds = seconds, .complete = std::move(call)});
}

Tween delayedCall(Node& owner, float seconds, std::function<void()> call) {
    return start({.owner = Ref<Node>(owner), .seconds = seconds, .complete = std::move(call)});
}

void pause(const Node& node) {
    forEachOf(node, &Tween::pause);
}

void resume(const Node& node) {
    forEachOf(node, &Tween::resume);
}

void cancel(const Node& node) {
    forEachOf(node, &Tween::cancel);
}

void cancelAll() {
    // Marks the runs instead of clearing the list, since a callback may call this while `update`
    // walks it.
    for (const auto& run : runs)
        run->ended = true;
}

void update() {
    // Tweens that a callback starts wait for the next frame.
    for (std::size_t i = 0, count = runs.size(); i < count; ++i) {
        // Stays valid when a callback starts a tween, because growing `runs` moves the pointers
        // and not the runs.
        Tween::Run& run = *runs[i];
        if (run.isOver() || run.paused)
            continue;
        bool stepped = false;
        guard("a tween", [&] {
            run.advance(time::delta());
            stepped = true;
        });
        // One that has thrown would throw again in every frame.
        if (!stepped)
            run.ended = true;
    }
    std::erase_if(runs, [](const auto& run) { return run->isOver(); });
}

} // namespace tween
} // namespace engine
