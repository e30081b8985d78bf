#pragma once

/// Lets the result screens open the lobby's popups: the level-entry popup after a failure, the gift box
/// of the result panel, and the network tip of the revive offer.
void connectPopupHooks();
