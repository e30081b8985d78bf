#include "framework/util/half_type_helper.h"

#include <bit>

namespace {

// The fields of each format: sign, exponent and mantissa.
constexpr std::uint32_t floatSign = 0x8000'0000;
constexpr std::uint32_t floatExponent = 0x7F80'0000;
constexpr std::uint32_t floatMantissa = 0x007F'FFFF;
constexpr std::uint16_t halfSign = 0x8000;
constexpr std::uint16_t halfInfinity = 0x7C00;
constexpr std::uint16_t halfMantissa = 0x03FF;
constexpr std::uint16_t halfQuietNaN = 0x0200;

constexpr int floatBias = 127;
constexpr int halfBias = 15;
constexpr int droppedMantissaBits = 13; ///< 23 of the float's less 10 of the half's.

/// `value >> shift`, rounded to the nearest, ties to the even.
std::uint32_t shiftRoundingToEven(std::uint32_t value, int shift) {
    if (shift > 31)
        return 0;
    const std::uint32_t kept = value >> shift;
    const std::uint32_t rest = value & ((1u << shift) - 1);
    const std::uint32_t half = 1u << (shift - 1);
    return kept + ((rest > half || (rest == half && (kept & 1))) ? 1 : 0);
}

} // namespace

std::uint16_t HalfTypeHelper::Convert(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const auto sign = static_cast<std::uint16_t>((bits & floatSign) >> 16);
    const std::uint32_t mantissa = bits & floatMantissa;

    if ((bits & floatExponent) == floatExponent) {
        // Infinities stay infinite; a NaN keeps what of its payload fits, and stays a NaN.
        if (mantissa == 0)
            return sign | halfInfinity;
        const auto payload = static_cast<std::uint16_t>(mantissa >> droppedMantissaBits);
        return sign | halfInfinity | halfQuietNaN | payload;
    }

    const int exponent = static_cast<int>((bits & floatExponent) >> 23) - floatBias + halfBias;
    std::uint32_t magnitude;
    if (exponent >= 1) {
        // A carry out of the mantissa correctly raises the exponent, up to infinity.
        magnitude =
            shiftRoundingToEven((static_cast<std::uint32_t>(exponent) << 23) | mantissa, droppedMantissaBits);
    } else {
        // Below the smallest normal half, the hidden bit becomes part of a subnormal mantissa.
        const std::uint32_t full = mantissa | (floatMantissa + 1);
        magnitude = shiftRoundingToEven(full, droppedMantissaBits + 1 - exponent);
    }
    // Too large for a half, also where it rounded up to one beyond the largest.
    if (magnitude >= halfInfinity)
        return sign | halfInfinity;
    return sign | static_cast<std::uint16_t>(magnitude);
}

float HalfTypeHelper::Convert(std::uint16_t half) {
    const std::uint32_t sign = static_cast<std::uint32_t>(half & halfSign) << 16;
    const int exponent = (half & halfInfinity) >> 10;
    std::uint32_t mantissa = half & halfMantissa;

    if (exponent == 0x1F)
        return std::bit_cast<float>(sign | floatExponent | (mantissa << droppedMantissaBits));
    if (exponent == 0) {
        if (mantissa == 0)
            return std::bit_cast<float>(sign);
        // A subnormal half is a normal float: shift the mantissa up until its leading bit is the hidden one.
        int shift = 0;
        while ((mantissa & (halfMantissa + 1)) == 0) {
            mantissa <<= 1;
            ++shift;
        }
        mantissa &= halfMantissa;
        const auto biased = static_cast<std::uint32_t>(1 - halfBias + floatBias - shift);
        return std::bit_cast<float>(sign | (biased << 23) | (mantissa << droppedMantissaBits));
    }
    const auto biased = static_cast<std::uint32_t>(exponent - halfBias + floatBias);
    return std::bit_cast<float>(sign | (biased << 23) | (mantissa << droppedMantissaBits));
}
