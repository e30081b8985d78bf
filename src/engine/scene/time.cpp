/*
 * Keeps one global set of clocks that the engine advances and game code reads. `beginFrame` moves
 * game time on; calling `beginFixedStep` after it until it returns false brings the fixed clock to
 * within a step of game time. While a fixed step is open, `now` and `delta` answer with the step's
 * values instead of the frame's.
 */
#include "engine/scene/time.h"

#include "engine/host/host.h"
#include "engine/scene/time_feed.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace engine::time {
namespace {

constexpr float defaultFixedStep = 0.02f;

/// Game time is kept in doubles, so that hours of play do not lose the small steps of slow motion.
struct Clocks {
    double now = 0;
    double delta = 0;
    double realDelta = 0;
    double fixedNow = 0;
    int frame = 0;
    float scale = 1;
    float nextScale = 1;
    float fixedStep = defaultFixedStep;
    int frameRate = defaultFrameRate;
    bool inFixedStep = false;
};

Clocks clocks;

} // namespace

float now() {
    return static_cast<float>(clocks.inFixedStep ? clocks.fixedNow : clocks.now);
}

float delta() {
    return static_cast<float>(clocks.inFixedStep ? clocks.fixedStep : clocks.delta);
}

float fixedTime() {
    return static_cast<float>(clocks.fixedNow);
}

float real() {
    return hasHost() ? static_cast<float>(host().clock()) : 0;
}

float realDelta() {
    return static_cast<float>(clocks.realDelta);
}

int frameCount() {
    return clocks.frame;
}

float scale() {
    return clocks.scale;
}

void setScale(float scale) {
    // Written as a negation so that NaN, which fails the comparison, is refused too. A scale of 0
    // is allowed and stops game time.
    if (!(scale >= 0))
        throw std::invalid_argument(fmt::format("the time scale cannot be {}", scale));
    clocks.nextScale = scale;
}

float fixedStep() {
    return clocks.fixedStep;
}

void setFixedStep(float seconds) {
    if (!(seconds > 0))
        throw std::invalid_argument(fmt::format("the fixed step cannot be {} s", seconds));
    clocks.fixedStep = seconds;
}

int targetFrameRate() {
    return clocks.frameRate > 0 ? clocks.frameRate : defaultFrameRate;
}

void setTargetFrameRate(int rate) {
    clocks.frameRate = rate;
}

void restart() {
    clocks = Clocks();
}

void beginFrame(double realSeconds) {
    clocks.scale = clocks.nextScale;
    // A stall of 2 s counts as 1/3 s and a negative interval as 0, so game time does not run back.
    clocks.realDelta = std::clamp(realSeconds, 0.0, static_cast<double>(maxDelta));
    clocks.delta = clocks.realDelta * clocks.scale;
    clocks.now += clocks.delta;
    ++clocks.frame;
}

bool beginFixedStep() {
    // A little slack, so that steps that add up to the frame's time are not put off by rounding.
    constexpr double slack = 1e-9;
    // What is left over carries on: with game time at 0.05 and a step of 0.02, steps run at 0.02
    // and 0.04, and 0.01 waits for the next frame.
    if (clocks.fixedNow + clocks.fixedStep > clocks.now + slack) {
        clocks.inFixedStep = false;
        return false;
    }
    clocks.fixedNow += clocks.fixedStep;
    clocks.inFixedStep = true;
    return true;
}

void endFixedSteps() {
    clocks.inFixedStep = false;
}

} // namespace engine::time
