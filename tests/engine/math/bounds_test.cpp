/*
 * Checks Bounds, an axis-aligned box: its corners, its growth to take in points and boxes, and its
 * image under a matrix. Expected ends are either worked out by hand or, for the matrix, gathered
 * from the moved corners one by one.
 */
#include "engine/math/bounds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Bounds, CornersAreTheEightEndsOfTheBox) {
    // The box has a different extent above zero on each axis; on a flat box some corners would
    // coincide and the check for distinct ones would fail.
    const Bounds box = Bounds::between({-1, 2, 3}, {1, 4, 7});
    const auto corners = box.corners();
    for (const Vec3& corner : corners)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_TRUE(corner[axis] == box.min()[axis] || corner[axis] == box.max()[axis]);
    // Three axes with two ends each allow only eight points, so eight corners that all differ must
    // be all of them.
    for (std::size_t i = 0; i < corners.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(corners[i], corners[j]);
}

TEST(Bounds, EncapsulatingGrowsOnlyAsFarAsItMust) {
    // A default box is the single point at the origin, and that point counts: taking in (1, -2, 0)
    // leaves 0 as the highest y and the lowest x.
    Bounds box;
    box.encapsulate(Vec3(1, -2, 0));
    expectNear(box.min(), {0, -2, 0});
    expectNear(box.max(), {1, 0, 0});
    box.encapsulate(Vec3(0.5f, -1, 0));
    expectNear(box.min(), {0, -2, 0});
    expectNear(box.max(), {1, 0, 0});
    box.encapsulate(Bounds::between({-3, -1, -1}, {0, 5, 1}));
    expectNear(box.min(), {-3, -2, -1});
    expectNear(box.max(), {1, 5, 1});
}

TEST(Bounds, TransformedHoldsEveryCornerOfARotatedMirroredBoxAndNoMore) {
    const Bounds box = Bounds::between({0, -2, -3}, {2, 2, 3});
    const Mat4 matrix = composeMatrix({0, 5, 0}, fromEuler({0, 30, 0}), {-1, 2, 1});
    const Bounds moved = box.transformed(matrix);

    // The seeds lie far outside the box, so the first corner replaces them on every axis.
    Vec3 low(1e9f), high(-1e9f);
    for (const Vec3& corner : box.corners()) {
        low = glm::min(low, transformPoint(matrix, corner));
        high = glm::max(high, transformPoint(matrix, corner));
    }
    expectNear(moved.min(), low);
    expectNear(moved.max(), high);
    // Mirrored, the box lies on the negative side of x before it turns.
    EXPECT_LT(moved.center.x, 0);
    EXPECT_NEAR(moved.center.y, 5, 1e-4f);
    // The box is 4 high and y is scaled by 2, which makes 8. A turn about y leaves the height
    // alone.
    EXPECT_NEAR(moved.size().y, 8, 1e-4f);
}

} // namespace
} // namespace engine
