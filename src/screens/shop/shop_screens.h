#pragma once

/// Opens the match's shop from its equipment button; the rig reloads what was changed when it closes.
void connectShopScreens();
