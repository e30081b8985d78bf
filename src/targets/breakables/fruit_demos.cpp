/*
 * Two demo components, each acting on a fruit component of its own node. One turns the node about
 * a random axis until a caller bursts the fruit, then a timer restores the fruit and the turning
 * resumes. The other runs `BreakFruit` on each update while the pointer is held.
 */
#include "targets/breakables/fruit_demos.h"

#include "engine/core/random.h"
#include "engine/host/input.h"
#include "engine/scene/time.h"
#include "targets/breakables/break_fruit.h"
#include "targets/breakables/exploding_fruit.h"

namespace {

/// The spin, in turns of 25 degrees a second, at random between these.
constexpr float minSpin = 8, maxSpin = 12;
constexpr float spinUnit = 25;
/// Seconds from a burst until the fruit is whole again.
constexpr float wholeAgainAfter = 4;

} // namespace

void DemoFruit::awake() {
    rotationAxis = engine::normalized(engine::Vec3{engine::random::range(-1, 1), engine::random::range(-1, 1),
                                                   engine::random::range(-1, 1)});
    // From 8 * 25 = 200 up to 12 * 25 = 300 degrees a second.
    rotationSpeed = engine::random::range(minSpin, maxSpin) * spinUnit;
}

void DemoFruit::update() {
    if (state == State::ShowingFruit)
        node().rotate(rotationAxis * rotationSpeed * engine::time::delta());
}

void DemoFruit::Explode(engine::Vec3 force) {
    ExplodingFruit* fruit = node().get<ExplodingFruit>();
    // A call during a burst is ignored, so no second `Reset` is queued.
    if (state != State::ShowingFruit || !fruit)
        return;
    fruit->Explode(force);
    state = State::ExplodingFruit;
    invoke("Reset", wholeAgainAfter, [this] {
        // Looked up afresh, as the component may have gone while the timer ran.
        if (ExplodingFruit* whole = node().get<ExplodingFruit>())
            whole->Reset();
        state = State::ShowingFruit;
    });
}

void ShootFruit::update() {
    if (engine::input::pointerHeld())
        if (BreakFruit* fruit = node().get<BreakFruit>())
            fruit->Run();
}
