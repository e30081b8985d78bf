#pragma once

#include <string>

/// The sound of a button of the lobby's popups, by its name ("UI_BUTTON", "UI_BUTTON_CLOSE", "UI_TURN_OUT"):
/// an effect, once, at full volume. Silent before the sound service exists.
void playButtonSound(const std::string& name);
