#pragma once

#include <bit>
#include <cstdint>
#include <string>

// Numbers kept in disguise, so that searching memory or a file for the player's balance finds nothing.

/// A 32-bit amount whose two low bytes are kept apart from the rest.
struct Int32Fog {
    constexpr Int32Fog(int amount = 0)
        : Value(amount & ~0xFFFF), Byte5(static_cast<std::uint8_t>(amount)),
          Byte6(static_cast<std::uint8_t>(amount >> 8)) {}

    constexpr int toInt32() const { return (Value & ~0xFFFF) + 256 * Byte6 + Byte5; }
    constexpr operator int() const { return toInt32(); }
    std::string ToString() const { return std::to_string(toInt32()); }

    /// The bytes of `Value`, counted from 1 at the low end.
    constexpr std::uint8_t Byte(int number) const {
        return static_cast<std::uint8_t>(Value >> (8 * (number - 1)));
    }

    int Value;
    std::uint8_t Byte5, Byte6;
};

/// A 16-bit amount whose low byte is kept apart.
struct Int16Fog {
    constexpr Int16Fog(std::int16_t amount = 0)
        : Value(static_cast<std::int16_t>(amount & ~0xFF)), Byte3(static_cast<std::uint8_t>(amount)) {}

    constexpr operator std::int16_t() const { return static_cast<std::int16_t>((Value & ~0xFF) + Byte3); }

    std::int16_t Value;
    std::uint8_t Byte3;
};

struct FloatIntUnion {
    static constexpr int FloatToInt(float f) { return std::bit_cast<int>(f); }
    static constexpr float IntToFloat(int i) { return std::bit_cast<float>(i); }
};

/// A float with some of its bits flipped.
class FloatFog {
public:
    constexpr FloatFog(float amount = 0) : encryValue(FloatIntUnion::FloatToInt(amount) ^ mask) {}

    constexpr operator float() const { return FloatIntUnion::IntToFloat(encryValue ^ mask); }
    std::string ToString() const;

private:
    static constexpr int mask = 0x5A3C96E1;
    int encryValue;
};
