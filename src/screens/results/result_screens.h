#pragma once

/// Hands the match its revive, success and failure screens, and the quit dialog its abandon confirmation.
void connectResultScreens();
