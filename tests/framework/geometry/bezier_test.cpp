/*
 * Checks a quadratic curve given by three points against its weights (1 - t)², 2t(1 - t) and t²,
 * both between its ends and beyond them.
 */
#include "framework/geometry/bezier.h"

#include <gtest/gtest.h>

namespace {

const Bezier curve({1, 2, 3}, {4, -6, 10}, {-2, 0, 30});

TEST(Bezier, EndsAtItsOuterPointsAndBendsTowardsTheMiddleOne) {
    EXPECT_EQ(curve.GetPointAtTime(0), curve.p0);
    EXPECT_EQ(curve.GetPointAtTime(1), curve.p2);
    // Small whole numbers and quarters are exact in floats, so no tolerance is needed.
    EXPECT_EQ(curve.GetPointAtTime(0.5f), (curve.p0 + 2.0f * curve.p1 + curve.p2) / 4.0f);
}

TEST(Bezier, CarriesOnBeyondItsEnds) {
    // At t = 2 the weights are 1, -4 and 4.
    EXPECT_EQ(curve.GetPointAtTime(2), curve.p0 - 4.0f * curve.p1 + 4.0f * curve.p2);
    // At t = -1 they are 4, -4 and 1.
    EXPECT_EQ(curve.GetPointAtTime(-1), 4.0f * curve.p0 - 4.0f * curve.p1 + curve.p2);
}

// At 0.3 the arithmetic rounds, and the comparison is exact, so rearranging a weight's formula,
// say to (1 - t) * (1 - t), could change the last bit and fail.
TEST(Bezier, WeighsInFloatsAsTheFlightDoes) {
    const float t = 0.3f;
    const float weight0 = t * t + (1 - 2 * t);
    const float weight1 = 2 * t - 2 * t * t;
    const float weight2 = t * t;
    const engine::Vec3 point = curve.GetPointAtTime(t);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(point[axis],
                  weight0 * curve.p0[axis] + weight1 * curve.p1[axis] + weight2 * curve.p2[axis]);
}

} // namespace
