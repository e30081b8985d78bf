#pragma once

#include "engine/math/vector.h"

#include <span>

/// Finds how high the ground rises under a path.
struct CameraHelper {
    /// The highest ground under the straight line between two points, or under the curve through the first
    /// three; 0 for fewer than two points, and minus infinity where no ground lies below.
    static float GetMaxHeight(float total_time, std::span<const engine::Vec3> pos);
};
