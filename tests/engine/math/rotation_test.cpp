/*
 * Checks the conversions between Euler angles, quaternions and matrices, and the helpers that aim
 * one direction at another. The tests first fix the convention by moving single vectors, then send
 * angles through fromEuler and toEuler and back. Rotations are compared as turns and not by their
 * components, since several sets of angles, and two quaternions, describe the same turn.
 * Directions without a unique answer, such as zero, opposite or parallel to up, have cases of
 * their own.
 */
#include "engine/math/rotation.h"

#include <glm/ext/quaternion_trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace engine {
namespace {

constexpr float tolerance = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected, float within = tolerance) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

/// The same turn, whichever of its two quaternions each one is.
void expectSameRotation(Quat actual, Quat expected) {
    // For unit quaternions the dot is the cosine of half the angle between the turns, and -1 means
    // equal as well as 1. A margin of 1e-5 lets about half a degree through.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f)
        << "angles " << toEuler(actual).x << " " << toEuler(actual).y << " " << toEuler(actual).z;
}

/// The difference of two angles, the short way round.
float angleDifference(float a, float b) {
    // Without this 350 and -10 would seem 360 apart, though they are the same angle.
    return std::remainder(a - b, 360.0f);
}

// Degrees about x, y and z, a vector, and where the rotation must take it.
struct Turn {
    Vec3 degrees;
    Vec3 from;
    Vec3 to;
};

// Single angles show each sign; pairs show that z goes first, then x, then y.
class EulerTurns : public testing::TestWithParam<Turn> {};

TEST_P(EulerTurns, MoveVectorsAsTheSpaceSays) {
    const Turn turn = GetParam();
    expectNear(fromEuler(turn.degrees) * turn.from, turn.to);
}

// In the pairs a wrong order shows up as another axis. With {90, 0, 90}, z takes right to up and x
// then takes up to forward; x first would leave right alone and end at up.
INSTANTIATE_TEST_SUITE_P(Euler, EulerTurns,
                         testing::Values(Turn{{90, 0, 0}, axis::forward, -axis::up},    // pitches down
                                         Turn{{0, 90, 0}, axis::forward, axis::right},  // turns right
                                         Turn{{0, 0, 90}, axis::up, -axis::right},      // rolls left
                                         Turn{{-90, 0, 0}, axis::forward, axis::up},    //
                                         Turn{{90, 0, 90}, axis::right, axis::forward}, // z before x
                                         Turn{{0, 90, 90}, axis::right, axis::up},      // z before y
                                         Turn{{90, 90, 0}, axis::forward, -axis::up})); // x before y

// Angles that `toEuler` gives back as they are: x within a quarter turn of level, close to the poles too.
class EulerRoundTrip : public testing::TestWithParam<Vec3> {};

// Negative input comes back in the range from 0 up to but not including 360: -10 reads as 350. The
// case of 359.99 checks that rounding does not push the result to 360.
TEST_P(EulerRoundTrip, ReadsBackTheSameAngles) {
    const Vec3 degrees = GetParam();
    const Vec3 back = toEuler(fromEuler(degrees));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(angleDifference(back[i], degrees[i]), 0, 2e-3f) << "axis " << i;
        EXPECT_GE(back[i], 0);
        EXPECT_LT(back[i], 360);
    }
}

INSTANTIATE_TEST_SUITE_P(Euler, EulerRoundTrip,
                         testing::Values(Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(-10, -20, -30),
                                         Vec3(45, 135, 225), Vec3(80, 350, 10), Vec3(-80, 190, 170),
                                         Vec3(89.5f, 30, 40), Vec3(-89.5f, 300, 200), Vec3(89.9f, 0, 359),
                                         Vec3(0, 359.99f, 0), Vec3(0, 0, 180), Vec3(30, 180, 0)));

// With x at 90 or -90, y and z turn about the same line, so only their combination can be read
// back. (90, 30, 20) becomes (90, 10, 0), while (-90, 30, 20) becomes (270, 50, 0).
TEST(Euler, AtThePolesKeepsTheRotationAndPutsTheRollIntoTheTurn) {
    for (const Vec3& degrees : {Vec3(90, 30, 20), Vec3(-90, 30, 20), Vec3(270, 100, 0), Vec3(90, 0, 90)}) {
        const Vec3 back = toEuler(fromEuler(degrees));
        EXPECT_EQ(back.z, 0);
        EXPECT_NEAR(angleDifference(back.x, degrees.x), 0, 1e-3f);
        expectSameRotation(fromEuler(back), fromEuler(degrees));
    }
}

TEST(Euler, AnyRotationReadsBackAsAnglesOfTheSameRotation) {
    // The fixed seed gives the same rotations on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 chance(7);
    std::uniform_real_distribution<float> component(-1, 1);
    for (int i = 0; i < 500; ++i) {
        const Quat rotation =
            glm::normalize(Quat(component(chance), component(chance), component(chance), component(chance)));
        const Vec3 back = toEuler(rotation);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0);
            EXPECT_LT(back[axis], 360);
        }
        // The angles have no expected values of their own here; it is enough that they lead back
        // to the same rotation.
        expectSameRotation(fromEuler(back), rotation);
    }
}

TEST(Euler, APitchPastAQuarterTurnReadsBackTheOtherWayRound) {
    const Vec3 back = toEuler(fromEuler({120, 0, 0}));
    // x is given within a quarter turn of level, so 120 becomes 180 - 120 = 60, with half turns
    // about y and z making up for it.
    expectNear(back, {60, 180, 180}, 1e-3f);
}

TEST(LookRotation, PointsForwardAlongTheDirectionWithUpAsNearAsItCanBe) {
    for (const Vec3& forward :
         {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 0, -3), Vec3(1, 1, 0), Vec3(-2, -1, 5)}) {
        // The directions have various lengths, which must not matter, and none is parallel to up,
        // where the cross product below would be zero.
        const Quat rotation = lookRotation(forward);
        expectNear(rotation * axis::forward, glm::normalize(forward));
        const Vec3 up = rotation * axis::up;
        // Up stays in the plane of the world's up and the direction, on the side of the world's up.
        EXPECT_NEAR(glm::dot(up, glm::cross(axis::up, glm::normalize(forward))), 0, tolerance);
        EXPECT_GT(up.y, 0);
        // Right as the cross of up and forward shows that the result is a proper rotation and not
        // a mirror image.
        expectNear(rotation * axis::right, glm::cross(up, rotation * axis::forward));
    }
}

TEST(LookRotation, TakesAnUpOfItsOwn) {
    // The given up is already at right angles to the direction, so it must be met exactly.
    const Quat rotation = lookRotation(axis::forward, axis::right);
    expectNear(rotation * axis::forward, axis::forward);
    expectNear(rotation * axis::up, axis::right);
}

TEST(LookRotation, StraightAlongUpPitchesTheShortestWay) {
    // Along up there is no sideways axis to derive, as the cross product is zero. The answer is a
    // plain pitch of a quarter turn, without turn or roll.
    expectSameRotation(lookRotation(-axis::up), fromEuler({90, 0, 0}));
    expectSameRotation(lookRotation(axis::up), fromEuler({-90, 0, 0}));
}

TEST(LookRotation, AZeroDirectionGivesNoRotation) {
    // A zero vector has no direction, and normalising it would divide by zero.
    expectSameRotation(lookRotation(Vec3()), Quat());
}

TEST(RotationBetween, TakesOneDirectionToTheOtherTheShortestWay) {
    // Opposite directions leave the axis of the half turn open. Three such pairs are listed, along
    // x, along y and on the diagonal, so that one fixed spare axis would not serve them all.
    const std::pair<Vec3, Vec3> cases[] = {
        {{0, 0, 1}, {0, 0, 1}},     {{0, 0, 1}, {1, 0, 0}},  {{0, 0, 2}, {0, -5, 0}},
        {{1, 2, 3}, {-3, 1, 0.5f}}, {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -1, 0}},
        {{1, 1, 1}, {-1, -1, -1}},
    };
    for (const auto& [from, to] : cases) {
        const Quat rotation = rotationBetween(from, to);
        expectNear(rotation * glm::normalize(from), glm::normalize(to));
        // Many rotations take one direction to the other, with some twist added. Only the shortest
        // has an angle equal to the one between the directions.
        EXPECT_NEAR(glm::degrees(glm::angle(rotation)), angleBetween(from, to), 0.01f);
    }
}

TEST(AngleBetween, IsInDegreesFromNoneToAHalfTurn) {
    EXPECT_FLOAT_EQ(angleBetween({0, 0, 1}, {0, 0, 7}), 0);
    EXPECT_FLOAT_EQ(angleBetween({0, 0, 1}, {0, 3, 0}), 90);
    EXPECT_FLOAT_EQ(angleBetween({1, 0, 0}, {-2, 0, 0}), 180);
    // The cosine of 0.01 degrees rounds to 1 in a float, so an angle taken from the dot product
    // alone would come out as 0 and fail.
    EXPECT_NEAR(angleBetween({0, 0, 1}, {0, std::sin(glm::radians(0.01f)), std::cos(glm::radians(0.01f))}),
                0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(angleBetween({}, {1, 0, 0}), 0);
}

TEST(ComposeMatrix, ScalesThenRotatesThenMoves) {
    const Mat4 matrix = composeMatrix({0, 0, 5}, fromEuler({0, 90, 0}), {2, 1, 1});
    // Right is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (0, 0, 3). Turning before
    // scaling would give (0, 0, 4). The vector below skips the move and stays at (0, 0, -2).
    expectNear(transformPoint(matrix, axis::right), {0, 0, 3});
    expectNear(transformVector(matrix, axis::right), {0, 0, -2});
    expectNear(transformPoint(matrix, axis::forward), {1, 0, 5});
}

} // namespace
} // namespace engine
