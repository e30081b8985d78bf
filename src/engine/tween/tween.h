#pragma once

#include "engine/math/easing.h"
#include "engine/scene/node.h"

#include <utility>

namespace engine {

/// Names a change that runs over game time. The default names none, and every operation on that, or on a
/// tween that has ended, does nothing.
///
///     tween::scale(node(), Vec3(1), 0.3f).ease(Easing::BackOut).delay(0.1f);
class Tween {
public:
    struct Run;

    Tween() = default;
    explicit Tween(std::weak_ptr<Run> run) : run(std::move(run)) {}

    Tween ease(Easing easing) const;
    Tween delay(float seconds) const;
    /// Starts over whenever it ends, until it is cancelled.
    Tween loop() const;
    /// A cancelled tween does not complete.
    Tween onComplete(std::function<void()> call) const;

    void pause() const;
    void resume() const;
    /// Leaves the value where it is.
    void cancel() const;
    /// Waiting, moving or paused.
    bool isRunning() const;

private:
    std::weak_ptr<Run> run;
};

/// A tween starts from what it finds when its delay is over. It runs whether or not its node is active, and
/// ends when the node is destroyed.
namespace tween {

Tween move(Node& node, Vec3 worldPosition, float seconds);
Tween moveLocal(Node& node, Vec3 localPosition, float seconds);
Tween scale(Node& node, Vec3 localScale, float seconds);
/// To these Euler angles in the world, the shortest way.
Tween rotate(Node& node, Vec3 degrees, float seconds);
/// One Euler angle in the world, through every turn that it takes to reach `degrees`.
Tween rotateX(Node& node, float degrees, float seconds);
Tween rotateY(Node& node, float degrees, float seconds);

Tween value(Node& owner, float from, float to, float seconds, std::function<void(float)> apply);

/// Without an owner the call outlives scenes.
Tween delayedCall(float seconds, std::function<void()> call);
Tween delayedCall(Node& owner, float seconds, std::function<void()> call);

/// Takes a member of a component, which must be a float, vector or colour, to `to`.
template <class Value>
Tween member(Component& component, Value& value, Value to, float seconds) {
    auto step = [alive = Ref<Component>(component), &value, from = value, to,
                 begun = false](float t) mutable {
        if (!alive)
            return;
        if (!std::exchange(begun, true))
            from = value;
        value = t == 1 ? to : from + (to - from) * t;
    };
    return tween::value(component.node(), 0, 1, seconds, step);
}

/// For any component with a `color`: an image, a text, a sprite in the world.
template <class Tinted>
Tween color(Tinted& target, decltype(target.color) to, float seconds) {
    return member(target, target.color, to, seconds);
}

template <class Tinted>
Tween alpha(Tinted& target, float to, float seconds) {
    return member(target, target.color.a, to, seconds);
}

/// Shows the sprites one after another on a component with a `sprite`, over and over until it is cancelled.
template <class Showing, class Sprites>
Tween sprites(Showing& target, Sprites sprites, float secondsEach) {
    const auto count = static_cast<float>(sprites.size());
    auto show = callback(&target, [sprites](Showing& showing, float index) {
        if (!sprites.empty())
            showing.sprite = sprites[static_cast<std::size_t>(index) % sprites.size()];
    });
    return value(target.node(), 0, count, count * secondsEach, show).loop();
}

void pause(const Node& node);
void resume(const Node& node);
void cancel(const Node& node);
void cancelAll();

/// The engine's step of each frame.
void update();

} // namespace tween
} // namespace engine
