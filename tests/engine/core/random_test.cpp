/*
 * Checks the engine's random functions, which draw from one shared generator. Each test seeds it
 * first, so the draws repeat from run to run and do not depend on which tests ran before.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace engine {
namespace {

// Seeds the generator anew, so two calls with the same seed give the same eight values.
std::vector<std::uint32_t> draws(std::uint64_t seed) {
    random::seed(seed);
    std::vector<std::uint32_t> values;
    values.reserve(8);
    for (int i = 0; i < 8; ++i)
        values.push_back(random::bits());
    return values;
}

TEST(Random, ASeedRepeatsItsSequenceAndAnotherSeedDoesNot) {
    EXPECT_EQ(draws(42), draws(42));
    EXPECT_NE(draws(42), draws(43));
}

TEST(Random, BelowGivesEveryValueUnderTheCountAndNothingElse) {
    random::seed(1);
    std::array<int, 5> hits{};
    for (int i = 0; i < 5000; ++i) {
        const int value = random::below(5);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 5);
        ++hits[static_cast<std::size_t>(value)];
    }
    // Each value is expected about 1000 times in 5000 draws. The floor of 800 is some seven
    // standard deviations below that, so only a skewed spread falls under it.
    for (const int count : hits)
        EXPECT_GT(count, 800);
    EXPECT_EQ(random::below(1), 0);
    // A count of zero or less has no value under it; the answer is 0 all the same.
    EXPECT_EQ(random::below(0), 0);
    EXPECT_EQ(random::below(-4), 0);
}

TEST(Random, RangeStaysBetweenItsEndsAndSpreadsOverThem) {
    random::seed(2);
    // Both start beyond the far end of the range, so the first draw replaces them.
    float low = 10;
    float high = -10;
    for (int i = 0; i < 5000; ++i) {
        const float value = random::range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // The outer 0.1 at each end is a fiftieth of the width of 5, so about 100 of the 5000 draws
    // should land there.
    EXPECT_LT(low, -1.9f);
    EXPECT_GT(high, 2.9f);
    EXPECT_EQ(random::range(4, 4), 4);
}

TEST(Random, PickTakesAnElementOfTheList) {
    random::seed(3);
    const std::array<int, 3> list{7, 8, 9};
    for (int i = 0; i < 50; ++i)
        EXPECT_GE(random::pick(list), 7);
}

} // namespace
} // namespace engine
