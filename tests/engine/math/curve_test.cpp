/*
 * Checks Curve, which runs a smooth line through keys of time and value. The tests cover no key,
 * one key and two keys, then the rules for more: through each key, level outside them, no swing
 * past them and no kink at them. Expected values come from the keys themselves, not from a formula
 * for the spline.
 */
#include "engine/math/curve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Curve, WithoutKeysIsZeroAndWithOneIsLevel) {
    EXPECT_EQ(Curve().evaluate(3), 0);
    const Curve one({{2, 5}});
    for (const float time : {-1.0f, 2.0f, 9.0f})
        EXPECT_EQ(one.evaluate(time), 5);
}

TEST(Curve, TwoKeysMakeAStraightLine) {
    const Curve line({{1, 10}, {3, 20}});
    // The slope is (20 - 10) / (3 - 1) = 5, so time 2 gives 15.
    for (const float time : {1.0f, 1.5f, 2.0f, 2.9f})
        EXPECT_NEAR(line.evaluate(time), 10 + (time - 1) * 5, 1e-4f);
}

TEST(Curve, PassesThroughItsKeysAndIsLevelOutsideThem) {
    const Curve curve({{0, 1}, {0.5f, 3}, {2, -1}, {3, 4}});
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 3);
    EXPECT_FLOAT_EQ(curve.evaluate(2), -1);
    // Outside the keys and on the first and last one the key's value is expected exactly; keys in
    // between may differ by rounding.
    EXPECT_EQ(curve.evaluate(-5), 1);
    EXPECT_EQ(curve.evaluate(0), 1);
    EXPECT_EQ(curve.evaluate(3), 4);
    EXPECT_EQ(curve.evaluate(100), 4);
}

TEST(Curve, KeysGivenOutOfOrderAreSorted) {
    const Curve curve({{2, 4}, {0, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(curve.evaluate(1), 1);
    // Time -1 must give the value of the earliest key, (0, 0), although (2, 4) was passed first.
    EXPECT_EQ(curve.evaluate(-1), 0);
    EXPECT_EQ(curve.evaluate(5), 4);
}

// A plateau between steep steps is where a plain spline swings past its keys.
TEST(Curve, NeverOvershootsAndKeepsEachSpanMonotone) {
    // The keys are written in order of time, because the loop takes neighbours in this vector as
    // the ends of a span. The first and last spans are flat, so low equals high there and the
    // curve has to stay level.
    const std::vector<Curve::Key> keys{{0, 0}, {1, 0}, {1.2f, 1}, {3, 1.1f}, {3.1f, 5}, {4, 2}, {8, 2}};
    const Curve curve(keys);
    for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
        const float low = std::min(keys[k].value, keys[k + 1].value);
        const float high = std::max(keys[k].value, keys[k + 1].value);
        // Turns a falling span into a rising one for the check below: from 5 to 2 the steps are
        // negative, and times -1 they come out positive.
        const float direction = keys[k + 1].value >= keys[k].value ? 1.0f : -1.0f;
        float previous = keys[k].value;
        for (int step = 1; step <= 100; ++step) {
            const float time =
                keys[k].time + (keys[k + 1].time - keys[k].time) * static_cast<float>(step) / 100;
            const float value = curve.evaluate(time);
            EXPECT_GE(value, low - 1e-5f) << "at " << time;
            EXPECT_LE(value, high + 1e-5f) << "at " << time;
            EXPECT_GE((value - previous) * direction, -1e-5f) << "at " << time;
            previous = value;
        }
    }
}

TEST(Curve, IsSmoothThroughAKey) {
    // The straight slopes on the two sides of the middle key are 2 and 0.5, so joining the keys
    // with lines would fail.
    const Curve curve({{0, 0}, {1, 2}, {3, 3}});
    const float h = 1e-3f;
    const float before = (curve.evaluate(1) - curve.evaluate(1 - h)) / h;
    const float after = (curve.evaluate(1 + h) - curve.evaluate(1)) / h;
    // A curve that went level at each key would have equal slopes too; this rules it out.
    EXPECT_GT(before, 0.5f);
    EXPECT_NEAR(before, after, 0.02f);
}

} // namespace
} // namespace engine
