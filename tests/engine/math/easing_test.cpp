/*
 * Checks ease, which maps a time from 0 to 1 onto a share of progress, for every value of Easing.
 * Two parameterised suites hold the general rules: one runs over all curves for the ends, the
 * other leaves out the Back family, which goes outside 0 to 1. Plain tests then pin down the Expo
 * and Back families and compare chosen points with their formulas. The families are told apart by
 * the start of their enum names, so a renamed value may land in the wrong suite.
 */
#include "engine/math/easing.h"

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// The slow end of an Expo curve is a power of two that does not reach zero: 2 to the -10th is
// 1/1024.
constexpr float expoMiss = 1.0f / 1024;

bool isExpo(Easing easing) {
    return enumName(easing).starts_with("Expo");
}

bool isBack(Easing easing) {
    return enumName(easing).starts_with("Back");
}

class EveryEasing : public testing::TestWithParam<Easing> {};

TEST_P(EveryEasing, StartsAtNoneAndEndsAtAllOutsideTheExpoMiss) {
    const Easing easing = GetParam();
    // Only Expo curves get the wider margin; for the others an end off by 1/1024 is an error.
    const float within = isExpo(easing) ? expoMiss + 1e-6f : 1e-6f;
    EXPECT_NEAR(ease(easing, 0), 0, within);
    EXPECT_NEAR(ease(easing, 1), 1, within);
    // Times outside 0 to 1 are clamped, so the result is the end's own value, with the Expo miss
    // included.
    EXPECT_EQ(ease(easing, -3), ease(easing, 0));
    EXPECT_EQ(ease(easing, 7), ease(easing, 1));
}

// All but the Back curves, which overshoot on purpose.
class SteadyEasing : public testing::TestWithParam<Easing> {};

TEST_P(SteadyEasing, StaysWithinItsEndsAndNeverGoesBack) {
    const Easing easing = GetParam();
    float previous = ease(easing, 0);
    for (int step = 1; step <= 200; ++step) {
        const float value = ease(easing, static_cast<float>(step) / 200);
        EXPECT_GE(value, -1e-6f);
        EXPECT_LE(value, 1 + 1e-6f);
        // Compares with the step before, so the curve may rest or rise but not fall by more than
        // rounding.
        EXPECT_GE(value, previous - 1e-6f) << "at step " << step;
        previous = value;
    }
}

std::vector<Easing> easings(bool withBack) {
    std::vector<Easing> all;
    // Casts each number below enumLimit, which relies on the values of Easing running from 0
    // without gaps.
    for (int value = 0; value < enumLimit<Easing>; ++value)
        if (withBack || !isBack(static_cast<Easing>(value)))
            all.push_back(static_cast<Easing>(value));
    return all;
}

// GoogleTest builds the test's name from this, so the names must be unique and made of letters,
// digits or underscores.
std::string nameOf(const testing::TestParamInfo<Easing>& info) {
    return std::string(enumName(info.param));
}

INSTANTIATE_TEST_SUITE_P(Easing, EveryEasing, testing::ValuesIn(easings(true)), nameOf);
INSTANTIATE_TEST_SUITE_P(Easing, SteadyEasing, testing::ValuesIn(easings(false)), nameOf);

TEST(Easing, ExpoMissesItsSlowEndByAThousandAndTwentyFourth) {
    // The miss sits where the curve is slow: at the start for ExpoIn, at the finish for ExpoOut.
    // The fast end is hit.
    EXPECT_FLOAT_EQ(ease(Easing::ExpoIn, 0), expoMiss);
    EXPECT_FLOAT_EQ(ease(Easing::ExpoIn, 1), 1);
    EXPECT_FLOAT_EQ(ease(Easing::ExpoOut, 0), 0);
    EXPECT_FLOAT_EQ(ease(Easing::ExpoOut, 1), 1 - expoMiss);
}

TEST(Easing, BackSwingsPastItsSlowEndOnly) {
    const auto lowest = [](Easing easing) {
        // Starting from 0 means that a curve which does not dip gives exactly 0, as BackOut must.
        // In the same way highest starts from 1.
        float low = 0;
        for (int step = 0; step <= 100; ++step)
            low = std::min(low, ease(easing, static_cast<float>(step) / 100));
        return low;
    };
    const auto highest = [](Easing easing) {
        float high = 1;
        for (int step = 0; step <= 100; ++step)
            high = std::max(high, ease(easing, static_cast<float>(step) / 100));
        return high;
    };
    EXPECT_LT(lowest(Easing::BackIn), -0.05f);
    EXPECT_EQ(highest(Easing::BackIn), 1);
    EXPECT_GT(highest(Easing::BackOut), 1.05f);
    EXPECT_EQ(lowest(Easing::BackOut), 0);
    // Each half of BackInOut is drawn at half height, so it swings out both ways but less far than
    // the single kinds.
    EXPECT_LT(lowest(Easing::BackInOut), -0.02f);
    EXPECT_GT(highest(Easing::BackInOut), 1.02f);
}

struct Sample {
    Easing easing;
    float t;
    float value;
};

// The families and their kinds, at points where a swapped or misnamed curve would show.
TEST(Easing, FollowsEachFamilysCurve) {
    // InOut and OutIn put two half-size curves end to end. QuadOutIn at 0.25 is half of QuadOut at
    // 0.5, 0.75 / 2 = 0.375; at 0.75 it is 0.5 + 0.25 / 2 = 0.625. ExpoOutIn at 0.5 already
    // belongs to the second half, which starts at 0.5 plus half the miss. BackIn at 0.5 is 0.25 *
    // (1.35079 - 1.70158), about -0.088.
    const Sample samples[] = {
        {Easing::Linear, 0.3f, 0.3f},
        {Easing::QuadIn, 0.5f, 0.25f},
        {Easing::QuadOut, 0.5f, 0.75f},
        {Easing::QuadInOut, 0.25f, 0.125f},
        {Easing::QuadOutIn, 0.25f, 0.375f},
        {Easing::QuadOutIn, 0.75f, 0.625f},
        {Easing::SineIn, 0.5f, 1 - std::cos(glm::radians(45.0f))},
        {Easing::SineOut, 0.5f, std::sin(glm::radians(45.0f))},
        {Easing::SineInOut, 0.25f, (1 - std::cos(glm::radians(45.0f))) / 2},
        {Easing::CubicIn, 0.5f, 0.125f},
        {Easing::CubicOut, 0.5f, 0.875f},
        {Easing::QuartIn, 0.5f, 0.0625f},
        {Easing::QuartOut, 0.5f, 0.9375f},
        {Easing::QuintIn, 0.5f, 0.03125f},
        {Easing::QuintInOut, 0.75f, 1 - 0.03125f / 2},
        {Easing::ExpoIn, 0.5f, std::exp2(-5.0f)},
        {Easing::ExpoOutIn, 0.5f, 0.5f + expoMiss / 2},
        {Easing::CircIn, 0.5f, 1 - std::sqrt(0.75f)},
        {Easing::CircOut, 0.5f, std::sqrt(0.75f)},
        {Easing::BackIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    };
    for (const Sample& sample : samples)
        EXPECT_NEAR(ease(sample.easing, sample.t), sample.value, 1e-5f)
            << enumName(sample.easing) << " at " << sample.t;
}

} // namespace
} // namespace engine
