#pragma once

#include "engine/math/vector.h"

#include <vector>

/// This frame's touches, mouse and tilt. Positions are pixels from the bottom left, as (x, y, 0); those that
/// end in "01" are shares of the screen.
struct InputHelper {
    /// A finger is on the screen.
    static bool IsPress();
    /// A finger went down in this frame.
    static bool IsPressed();
    /// A finger was lifted in this frame.
    static bool IsUped();
    static int touchCount();

    /// The first finger's; zero without one.
    static engine::Vec3 TouchPos();
    static engine::Vec3 TouchPos01();
    static std::vector<engine::Vec3> TouchPosArray();
    static engine::Vec3 MousePos();
    static engine::Vec3 MousePos01();
    static engine::Vec3 tilt();

    /// The seconds since the first finger last changed; the frame's without one.
    static float TouchDeltaTime();
    /// The frame's time over the first finger's; 1 when there is no such ratio.
    static float TouchDeltaRev();

    /// The space key went down in this frame.
    static bool IsPressedBackButton();
};
