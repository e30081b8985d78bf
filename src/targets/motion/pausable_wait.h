#pragma once

#include "engine/scene/routine.h"

/// Waits for `seconds` of game time, not counting the frames in which `isPaused` says yes.
engine::Routine pausableWait(float seconds, std::function<bool()> isPaused);
