#pragma once

#include <cstdint>

/// Between floats and the bit patterns of IEEE 754 half-precision numbers.
struct HalfTypeHelper {
    /// Rounds to the nearest even; what is too large becomes infinite.
    static std::uint16_t Convert(float value);
    static float Convert(std::uint16_t half);
};
