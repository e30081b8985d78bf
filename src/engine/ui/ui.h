#pragma once

/// What the engine's frame calls of the interface.
namespace engine::ui {

void install();

/// Fits the canvases to the screen and hands this frame's touches to the controls.
void update();

} // namespace engine::ui
