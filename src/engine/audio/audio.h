#pragma once

/// What the engine calls. The game plays its sounds through `AudioSource`.
namespace engine::audio {

/// Registers the components and clips, and opens the sound device if the host is audible and has one.
void install();
/// At the start of every frame.
void update();
void setPaused(bool paused);
/// Closes the device.
void shutDown();

} // namespace engine::audio
