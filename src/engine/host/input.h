#pragma once

#include "engine/math/vector.h"

#include <span>
#include <string>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A finger on the screen. The left mouse button is a finger too.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       ///< Pixels from the bottom left.
    Vec2 delta;          ///< Since the last frame.
    float deltaTime = 0; ///< The real seconds that `delta` took.
};

/// `Back` is Escape on a keyboard; `Secondary` is the right mouse button.
enum class Key { Back, Space, Enter, Backspace, Secondary };

/// What the player is doing in this frame.
namespace input {

/// Oldest first. A lifted finger is listed for one more frame, as ended; the shortest tap takes two frames.
std::span<const Touch> touches();

/// Where the first finger or the mouse is, or last was.
Vec2 pointer();
/// The first finger went down in this frame, is down, or was lifted in this frame.
bool pointerPressed();
bool pointerHeld();
bool pointerReleased();
/// Notches of the mouse wheel; positive y is away from the player.
Vec2 wheel();

/// The key went down in this frame.
bool keyPressed(Key key);
/// What was typed in this frame, as UTF-8.
const std::string& typedText();

bool hasGyroscope();
void enableGyroscope(bool on);
/// Radians a second about each axis; zero while the gyroscope is off.
Vec3 rotationRate();
/// In units of gravity.
Vec3 acceleration();

} // namespace input

/// The size of the game's picture, in pixels.
namespace screen {
int width();
int height();
Vec2 size();
} // namespace screen

} // namespace engine
