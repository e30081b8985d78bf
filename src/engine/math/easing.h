#pragma once

#include "engine/core/enum_names.h"

namespace engine {

/// Each family of curves starts slowly (In), ends slowly (Out), does both (InOut) or neither (OutIn).
// clang-format off
enum class Easing {
    Linear,
    QuadIn,  QuadOut,  QuadInOut,  QuadOutIn,
    SineIn,  SineOut,  SineInOut,  SineOutIn,
    CubicIn, CubicOut, CubicInOut, CubicOutIn,
    QuartIn, QuartOut, QuartInOut, QuartOutIn,
    QuintIn, QuintOut, QuintInOut, QuintOutIn,
    ExpoIn,  ExpoOut,  ExpoInOut,  ExpoOutIn,
    CircIn,  CircOut,  CircInOut,  CircOutIn,
    BackIn,  BackOut,  BackInOut,  BackOutIn,
};
// clang-format on

template <>
inline constexpr int enumLimit<Easing> = static_cast<int>(Easing::BackOutIn) + 1;

/// How far along a motion is at the share `t` of its time, which is clamped to [0, 1]. The Expo curves miss
/// their slow end by 1/1024, and the Back curves overshoot it.
float ease(Easing easing, float t);

} // namespace engine
