/*
 * Pins down the values drawn for a seed and how reads move through them. `Init` draws a number of
 * values, `GetValue` and the two-argument `GetRange` take the next one and start over after the
 * last, and the `GetRange` with a leading index looks one up without moving. The position
 * therefore carries over from one read to the next, and the order of calls decides what each check
 * sees.
 */
#include "framework/util/random_generator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Takes the next `count` values, which moves the position of the caller's generator along.
std::vector<float> read(RandomGenerator& random, int count) {
    std::vector<float> values;
    values.reserve(count);
    for (int value = 0; value < count; ++value)
        values.push_back(random.GetValue());
    return values;
}

TEST(RandomGenerator, SeedZeroGivesTheKnownFirstValuesExactly) {
    RandomGenerator random(0);
    random.Init(3);
    const std::vector<float> values = read(random, 3);
    // The first draw leaves w = 273327012, taken as a share of 2^31.
    EXPECT_EQ(values[0], static_cast<float>(273327012 / 2147483648.0));
    EXPECT_EQ(values, (std::vector{0.12727781f, 0.23868941f, 0.43556497f}));
}

TEST(RandomGenerator, SameSeedSameValuesAndNegativeSeedsWork) {
    for (const int seed : {1, 20240601, -7}) {
        RandomGenerator first(seed);
        RandomGenerator second(seed);
        first.Init(50);
        second.Init(50);
        const std::vector<float> values = read(first, 50);
        EXPECT_EQ(values, read(second, 50)) << seed;
        for (const float value : values) {
            EXPECT_GE(value, 0.0f);
            // The top is included because a share just under 1 can round up to 1.0f when it
            // becomes a float.
            EXPECT_LE(value, 1.0f);
        }
    }
}

TEST(RandomGenerator, ReadsCycleThroughTheDrawnValues) {
    RandomGenerator random(5);
    random.Init(50);
    const std::vector<float> cycle = read(random, 50);
    EXPECT_EQ(random.GetValue(), cycle[0]);
    EXPECT_EQ(random.GetValue(), cycle[1]);
}

TEST(RandomGenerator, ASecondInitContinuesTheSequenceAndKeepsThePosition) {
    RandomGenerator reference(0);
    reference.Init(4);
    const std::vector<float> sequence = read(reference, 4);

    RandomGenerator random(0);
    random.Init(2);
    random.GetValue();
    // This draws the third and fourth values of the sequence in place of the first two, while the
    // position stays at 1. The next read therefore gives the fourth value, and the one after wraps
    // round to the third.
    random.Init(2);
    EXPECT_EQ(random.GetValue(), sequence[3]);
    EXPECT_EQ(random.GetValue(), sequence[2]);
}

TEST(RandomGenerator, IntegerRangesStayBelowTheirTop) {
    RandomGenerator random(11);
    random.Init(50);
    for (int read = 0; read < 50; ++read) {
        const int coin = random.GetRange(0, 2);
        EXPECT_TRUE(coin == 0 || coin == 1) << coin;
    }
    bool sawBottom = false;
    // 500 reads go through the 50 drawn values ten times.
    for (int read = 0; read < 500; ++read) {
        const int value = random.GetRange(-8, 8);
        ASSERT_GE(value, -8);
        ASSERT_LE(value, 7);
        sawBottom = sawBottom || value < 0;
    }
    EXPECT_TRUE(sawBottom);
}

TEST(RandomGenerator, RangesScaleTheValueInFloats) {
    RandomGenerator random(0);
    random.Init(3);
    EXPECT_EQ(random.GetRange(-8, 8), -6); // 16 x 0.1273 - 8 = -5.96, rounded towards the more negative
    EXPECT_EQ(random.GetRange(2.5f, 4.5f), 2.0f * 0.23868941f + 2.5f);
    // The third value gives 10 x 0.4356 + 10 = 14.36, cut to 14; the read after it wraps round to
    // the first value.
    EXPECT_EQ(random.GetRange(10, 20), 14);
    EXPECT_EQ(random.GetValue(), 0.12727781f);
}

TEST(RandomGenerator, AnIndexedRangeWrapsAndLeavesThePositionAlone) {
    RandomGenerator random(3);
    random.Init(50);
    const std::vector<float> cycle = read(random, 50);
    random.GetValue(); // now at position 1
    // Index 53 wraps to 53 - 50 = 3.
    EXPECT_EQ(random.GetRange(53, 0, 10), static_cast<int>(cycle[3] * 10));
    EXPECT_EQ(random.GetValue(), cycle[1]);
}

TEST(RandomGenerator, ReadingWithoutValuesThrows) {
    RandomGenerator random(0);
    EXPECT_THROW(random.GetValue(), std::out_of_range);
    // A negative count draws nothing, so the read after it still throws.
    random.Init(-1);
    EXPECT_THROW(random.GetRange(0, 5), std::out_of_range);
    random.Init(4);
    random.Clear();
    EXPECT_THROW(random.GetRange(2, 0, 5), std::out_of_range);
    random.Init(1);
    EXPECT_NO_THROW(random.GetValue());
}

} // namespace
