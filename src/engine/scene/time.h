#pragma once

/// The game's clocks, in seconds. Game time runs at `scale()` times real time.
namespace engine::time {

/// Game time at the start of this frame; within a fixed step, at that step.
float now();
/// Game time since the last frame; within a fixed step, the step. A stall counts as `maxDelta` at most.
float delta();

/// Game time of the latest fixed step, within a fixed step or not.
float fixedTime();

/// Real time since start-up, at this moment.
float real();
/// Real time since the last frame, at most `maxDelta`.
float realDelta();

inline constexpr float maxDelta = 1.0f / 3;

/// The first frame is 1.
int frameCount();

float scale();
/// Takes effect at the next frame.
void setScale(float scale);

float fixedStep();
void setFixedStep(float seconds);

/// Frames a second. A rate that is not positive means `defaultFrameRate`.
int targetFrameRate();
void setTargetFrameRate(int rate);

inline constexpr int defaultFrameRate = 60;

} // namespace engine::time
