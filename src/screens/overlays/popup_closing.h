#pragma once

namespace engine {
class Component;
} // namespace engine

/// The name of the clip that a popup eases out with: it plays the opening backwards, shrinking and fading.
inline constexpr const char* PopupOutClip = "PopupOut";

/// Closes the popup that `view` runs: the view's own work ends at once, and what the player sees eases out
/// with the popup's "PopupOut" clip while touches pass through it, before the popup's object goes. A popup
/// without that clip goes at once.
void closePopup(engine::Component& view);
