#pragma once

// How the engine's services take part in a frame. Only the engine includes this.

#include <functional>

namespace engine::frame {

enum class Step {
    BeginFrame,      ///< After input, before anything of the game: sound, and the interface's touches.
    FixedStep,       ///< In every fixed step, after the components' `fixedUpdate`: physics.
    AfterFixedSteps, ///< Once a frame, after the last fixed step: bodies shown between steps, clicks.
    Animate,         ///< After the tweens and before `lateUpdate`: clips and animators.
    Draw,            ///< When the host draws a frame, in place of a plain clear.
    Pause,           ///< When the application is paused.
    Resume,          ///< When it is resumed.
    ShutDown,        ///< Once, after the scene is gone and before the host's window closes.
};

/// Adds work to every frame, after the work added to that step before it.
void add(Step step, std::function<void()> work);

/// For the engine: runs the work of one step.
void run(Step step);

/// Forgets all work, as an engine does when it goes, so that the next engine's services add theirs afresh.
void clear();

/// Whether any work was added to the step, as drawing asks before it falls back to a plain clear.
bool hasWork(Step step);

} // namespace engine::frame
