#pragma once

// The moving part of physics, on Bullet. Only the physics folder includes this.

#include "engine/math/vector.h"

namespace engine::physics::simulation {

/// Brings the simulation up to the scene as it is now, moves it on by `seconds`, writes the bodies' poses
/// to their nodes, and tells of the touches that began.
void step(float seconds, Vec3 gravity);

/// Shows each moving body at a share of the way from its pose of the step before the last to its last.
void showBetweenSteps(float share);

/// Forgets everything, as the engine does when it goes.
void reset();

} // namespace engine::physics::simulation
