/*
 * Checks the easing curves as plain functions of change, elapsed time, duration and start value.
 * One test runs the whole table of curves through their ends, another compares chosen curves with
 * their written-out equations, and the last covers the progress helpers they are expected to agree
 * with. The table's names do more than label failures, because the tolerance and the midpoint
 * check are chosen from them.
 */
#include "gameplay/camera/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct Named {
    const char* name;
    Ease::Curve curve;
};

// clang-format off
const Named allCurves[] = {
    {"Linear", Ease::Linear}, {"Swing", Ease::Swing},
    {"QuadIn", Ease::QuadIn}, {"QuadOut", Ease::QuadOut}, {"QuadInOut", Ease::QuadInOut},
    {"QuadOutIn", Ease::QuadOutIn}, {"SineIn", Ease::SineIn}, {"SineOut", Ease::SineOut},
    {"SineInOut", Ease::SineInOut}, {"SineOutIn", Ease::SineOutIn}, {"CubicIn", Ease::CubicIn},
    {"CubicOut", Ease::CubicOut}, {"CubicInOut", Ease::CubicInOut}, {"CubicOutIn", Ease::CubicOutIn},
    {"QuartIn", Ease::QuartIn}, {"QuartOut", Ease::QuartOut}, {"QuartInOut", Ease::QuartInOut},
    {"QuartOutIn", Ease::QuartOutIn}, {"QuintIn", Ease::QuintIn}, {"QuintOut", Ease::QuintOut},
    {"QuintInOut", Ease::QuintInOut}, {"QuintOutIn", Ease::QuintOutIn}, {"ExpoIn", Ease::ExpoIn},
    {"ExpoOut", Ease::ExpoOut}, {"ExpoInOut", Ease::ExpoInOut}, {"ExpoOutIn", Ease::ExpoOutIn},
    {"CircIn", Ease::CircIn}, {"CircOut", Ease::CircOut}, {"CircInOut", Ease::CircInOut},
    {"CircOutIn", Ease::CircOutIn},
};
// clang-format on

bool isExpo(const Named& named) {
    // Matching by prefix takes in all four Expo variants, so a curve renamed in the table would
    // lose its wider tolerance.
    return std::string_view(named.name).starts_with("Expo");
}

// The suffix tells these from the InOut curves, whose names end the other way round.
bool isOutIn(const Named& named) {
    return std::string_view(named.name).ends_with("OutIn");
}

// With a start of -3 and a change of 8 a curve must end at 5. Neither end is 0, so a curve that
// drops its offset is caught.
constexpr float change = 8;
constexpr float start = -3;
constexpr float duration = 2;

TEST(Ease, EveryCurveHoldsItsStartBeforeTheBeginningAndItsEndAfterTheDuration) {
    for (const Named& named : allCurves) {
        // For Expo curves this is 8 / 1024, about 0.0078, plus the rounding allowance that the
        // others get alone.
        SCOPED_TRACE(named.name);
        // The Expo curves miss their slow end by a 1024th of the change.
        const float slack = isExpo(named) ? change / 1024 + 1e-5f : 1e-5f;
        for (const float before : {-1.0f, 0.0f})
            EXPECT_NEAR(named.curve(change, before, duration, start), start, slack);
        for (const float after : {duration, duration * 3})
            EXPECT_NEAR(named.curve(change, after, duration, start), start + change, slack);
        if (isOutIn(named)) {
            // An OutIn curve joins its two halves at the midpoint, so after 1 of 2 seconds it must
            // be at -3 + 4 = 1.
            EXPECT_NEAR(named.curve(change, duration / 2, duration, start), start + change / 2, slack);
        }
    }
}

TEST(Ease, CurvesFollowTheirEquationsBetweenTheEnds) {
    using std::numbers::pi_v;
    const float v = change;
    const float o = start;
    const float half = v / 2;
    // The duration is 2, so the elapsed time equals h and is twice p. For QuadInOut at 1.5 the sum
    // is -4 * (0.5 * -1.5 - 1) - 3 = 4. Cases marked early or late test one side of the midpoint,
    // where the two-part curves switch equations.
    struct Case {
        const char* name;
        Ease::Curve curve;
        float elapsed;
        float expected;
    };
    // At a quarter, p = 0.25 and h = 0.5; at three quarters, p = 0.75 and h = 1.5.
    const Case cases[] = {
        {"Linear", Ease::Linear, 0.5f, v * 0.25f + o},
        {"QuadOut", Ease::QuadOut, 0.5f, -v * 0.25f * (0.25f - 2) + o},
        {"QuadInOut late", Ease::QuadInOut, 1.5f, -half * ((1.5f - 1) * (1.5f - 3) - 1) + o},
        {"QuadOutIn early", Ease::QuadOutIn, 0.5f, -half * 0.5f * (0.5f - 2) + o},
        {"SineIn", Ease::SineIn, 0.5f, -v * std::cos(0.25f * pi_v<float> / 2) + v + o},
        {"SineOutIn late", Ease::SineOutIn, 1.5f, -half * std::cos(0.5f * pi_v<float> / 2) + 2 * half + o},
        {"CubicOutIn late", Ease::CubicOutIn, 1.5f, half * std::pow(0.5f, 3.0f) + half + o},
        {"QuartInOut early", Ease::QuartInOut, 0.5f, half * std::pow(0.5f, 4.0f) + o},
        {"QuintOut", Ease::QuintOut, 1.5f, v * (std::pow(-0.25f, 5.0f) + 1) + o},
        {"ExpoOut", Ease::ExpoOut, 0.5f, v * (1 - std::exp2(-10 * 0.25f)) + o},
        {"ExpoOutIn late", Ease::ExpoOutIn, 1.5f, half * std::exp2(10 * (1.5f - 2)) + half + o},
        {"CircIn", Ease::CircIn, 1.5f, -v * (std::sqrt(1 - 0.75f * 0.75f) - 1) + o},
        {"CircOutIn late", Ease::CircOutIn, 1.5f, -half * (std::sqrt(1 - 0.25f) - 1) + half + o},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve(v, c.elapsed, duration, o), c.expected, 1e-4f) << c.name;
}

TEST(Ease, ProgressIsClampedAndADurationOfNothingIsOverAtOnce) {
    EXPECT_FLOAT_EQ(Ease::CalcProgress(1, 4), 0.25f);
    EXPECT_FLOAT_EQ(Ease::CalcProgress(9, 4), 1);
    EXPECT_FLOAT_EQ(Ease::CalcProgress(-1, 4), 0);
    // Progress in halves is measured against half the duration and runs from 0 to 2: 3 / 2 gives
    // 1.5, while 9 / 2 is cut to 2.
    EXPECT_FLOAT_EQ(Ease::CalcProgressInHalf(3, 4), 1.5f);
    EXPECT_FLOAT_EQ(Ease::CalcProgressInHalf(9, 4), 2);
    EXPECT_FLOAT_EQ(Ease::QuadIn(5, 0, 0, 1), 6) << "no number from dividing by 0";
    // A time before the beginning still gives the start value, even when the duration is 0.
    EXPECT_FLOAT_EQ(Ease::QuadIn(5, -1, 0, 1), 1);
}

} // namespace
