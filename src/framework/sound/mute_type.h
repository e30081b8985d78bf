#pragma once

#include <cstdint>

/// Flags: the kinds of sound that are muted, or that a clip counts as.
enum class MuteType : std::int16_t { None = 0, BG = 1, SoundEff = 2, ALL = 3 };

struct MuteTypeCls {
    /// Whether all of `totest` is set.
    static constexpr bool check(MuteType flags, MuteType totest) {
        return (bits(flags) & bits(totest)) == bits(totest);
    }
    static constexpr MuteType set(MuteType flags, MuteType totest) {
        return MuteType(bits(flags) | bits(totest));
    }
    static constexpr MuteType clear(MuteType flags, MuteType totest) {
        return MuteType(bits(flags) & ~bits(totest));
    }

    /// Flags as the profile stores them. Anything that is not a `MuteType` mutes nothing.
    static constexpr MuteType fromBits(int stored) {
        return stored >= 0 && stored <= bits(MuteType::ALL) ? MuteType(stored) : MuteType::None;
    }
    static constexpr std::int16_t bits(MuteType flags) { return static_cast<std::int16_t>(flags); }
};
