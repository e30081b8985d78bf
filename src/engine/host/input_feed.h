#pragma once

// How the engine hands the host's events to `engine::input`. Only the engine includes this.

#include "engine/host/host.h"

#include <span>

namespace engine::input {

/// Starts a frame's input: what ended in the last frame goes, and these events come in. Finger and mouse
/// positions are in pixels from the bottom left of the host's viewport. Pause, resume and quit are the
/// engine's, not input.
void beginFrame(std::span<const HostEvent> events, float realDelta);

/// Forgets every finger, as when the application is paused.
void reset();

} // namespace engine::input
