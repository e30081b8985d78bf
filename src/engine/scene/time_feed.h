#pragma once

// How the engine drives `engine::time`. Only the engine includes this.

namespace engine::time {

/// Starts the clocks afresh, as a new engine does: frame 0, game time 0, scale 1.
void restart();

/// Starts a frame that follows `realSeconds` after the last one: a new time scale takes effect, and game
/// time moves on by the capped delta times the scale.
void beginFrame(double realSeconds);

/// Moves the fixed clock on by one step, and returns true, when game time calls for another step. Until
/// `endFixedSteps`, `now` and `delta` tell the step's time.
bool beginFixedStep();
void endFixedSteps();

} // namespace engine::time
