#pragma once

#include "engine/math/easing.h"

/// The easing curves of the tweens, as functions of time: each moves from `offset` by `variation` over
/// `delay` seconds, and holds its start before the beginning and its end after the duration.
///
/// Every curve takes (variation, elapsed, delay, offset). The two-part curves (InOut, OutIn) cover half the
/// change in each half of the time, so an OutIn curve is at `offset + variation / 2` half-way.
class Ease {
    /// The tweens' curve, stretched over the change and the duration. It comes first, for the constants.
    template <engine::Easing easing>
    static float along(float variation, float elapsed, float delay, float offset) {
        return variation * engine::ease(easing, CalcProgress(elapsed, delay)) + offset;
    }

public:
    using Curve = float (*)(float variation, float elapsed, float delay, float offset);

    /// The share of the time gone, from 0 to 1. A duration of 0 or less is over from its start.
    static float CalcProgress(float elapsed, float delay);
    /// The halves of the time gone, from 0 to 2.
    static float CalcProgressInHalf(float elapsed, float delay) { return 2 * CalcProgress(elapsed, delay); }

    static constexpr Curve Linear = &along<engine::Easing::Linear>;
    /// A swing slows into its end.
    static constexpr Curve Swing = &along<engine::Easing::QuadOut>;

    static constexpr Curve QuadIn = &along<engine::Easing::QuadIn>;
    static constexpr Curve QuadOut = &along<engine::Easing::QuadOut>;
    static constexpr Curve QuadInOut = &along<engine::Easing::QuadInOut>;
    static constexpr Curve QuadOutIn = &along<engine::Easing::QuadOutIn>;

    static constexpr Curve SineIn = &along<engine::Easing::SineIn>;
    static constexpr Curve SineOut = &along<engine::Easing::SineOut>;
    static constexpr Curve SineInOut = &along<engine::Easing::SineInOut>;
    static constexpr Curve SineOutIn = &along<engine::Easing::SineOutIn>;

    static constexpr Curve CubicIn = &along<engine::Easing::CubicIn>;
    static constexpr Curve CubicOut = &along<engine::Easing::CubicOut>;
    static constexpr Curve CubicInOut = &along<engine::Easing::CubicInOut>;
    static constexpr Curve CubicOutIn = &along<engine::Easing::CubicOutIn>;

    static constexpr Curve QuartIn = &along<engine::Easing::QuartIn>;
    static constexpr Curve QuartOut = &along<engine::Easing::QuartOut>;
    static constexpr Curve QuartInOut = &along<engine::Easing::QuartInOut>;
    static constexpr Curve QuartOutIn = &along<engine::Easing::QuartOutIn>;

    static constexpr Curve QuintIn = &along<engine::Easing::QuintIn>;
    static constexpr Curve QuintOut = &along<engine::Easing::QuintOut>;
    static constexpr Curve QuintInOut = &along<engine::Easing::QuintInOut>;
    static constexpr Curve QuintOutIn = &along<engine::Easing::QuintOutIn>;

    /// These miss their slow end by 1/1024 of the change.
    static constexpr Curve ExpoIn = &along<engine::Easing::ExpoIn>;
    static constexpr Curve ExpoOut = &along<engine::Easing::ExpoOut>;
    static constexpr Curve ExpoInOut = &along<engine::Easing::ExpoInOut>;
    static constexpr Curve ExpoOutIn = &along<engine::Easing::ExpoOutIn>;

    static constexpr Curve CircIn = &along<engine::Easing::CircIn>;
    static constexpr Curve CircOut = &along<engine::Easing::CircOut>;
    static constexpr Curve CircInOut = &along<engine::Easing::CircInOut>;
    static constexpr Curve CircOutIn = &along<engine::Easing::CircOutIn>;
};
