/*
 * Checks how a finger on the screen is judged against the crosshair and how the aim curves turn a
 * distance into a number. `AimPolygon` remembers whether the finger has come in through its inner
 * area, so in its tests, and in those of the detector, the order of calls matters. The detector
 * takes screen points, which the fixture makes by projecting places in the world through a real
 * camera. The curve tests need no scene and compare plain numbers.
 */
#include "engine/render/camera.h"
#include "gameplay/aiming/aim_param_mgr.h"
#include "gameplay/aiming/aim_polygon.h"
#include "gameplay/aiming/finger_detect.h"
#include "support/stage.h"

namespace {

// The areas are sized from this radius, so the points in the polygon tests fit only this value.
constexpr float radius = 0.1f;

TEST(AimPolygon, AFingerCountsOnlyOnceItHasEnteredTheInnerAreaAndThenMayRoamTheOuterOne) {
    AimPolygon areas(radius, Hand::RightHand);
    const engine::Vec2 outerOnly{-0.45f, 0}; // inside the outer area (to -0.52), outside the inner (to -0.21)
    const engine::Vec2 centre{-0.05f, 0.05f};
    const engine::Vec2 outside{0.6f, 0};

    EXPECT_EQ(areas.inPolygon(outerOnly), PolygonStatus::None) << "it has not come through the inner area";
    EXPECT_EQ(areas.inPolygon(centre), PolygonStatus::Enter_Small);
    EXPECT_EQ(areas.inPolygon(outerOnly), PolygonStatus::Enter_Big);
    // Once the finger is in, even the centre answers `Enter_Big`; `Enter_Small` marks only the
    // moment of entry.
    EXPECT_EQ(areas.inPolygon(centre), PolygonStatus::Enter_Big);
    // Leaving the outer area forgets the entry, so the same outer point counts for nothing on the
    // next line.
    EXPECT_EQ(areas.inPolygon(outside), PolygonStatus::None);
    EXPECT_EQ(areas.inPolygon(outerOnly), PolygonStatus::None);

    // Enters again, so that the reset has something to forget.
    areas.inPolygon(centre);
    areas.Reset();
    EXPECT_EQ(areas.inPolygon(outerOnly), PolygonStatus::None) << "a reset starts again";
}

TEST(AimPolygon, TheLeftHandsAreasAreTheRightHandsMirrored) {
    // The inner area reaches 0.336 to the left of the crosshair and only 0.16 to its right.
    const engine::Vec2 leftOfCrosshair{-0.25f, 0.1f};
    // Same height, opposite side: changing the hand must swap the answers for the two points.
    const engine::Vec2 rightOfCrosshair{0.25f, 0.1f};
    AimPolygon areas(radius, Hand::RightHand);
    EXPECT_EQ(areas.inPolygon(rightOfCrosshair), PolygonStatus::None);
    EXPECT_EQ(areas.inPolygon(leftOfCrosshair), PolygonStatus::Enter_Small);

    // Without the reset, the entry made just above could still count after the change of hand.
    areas.Reset();
    areas.OnHandLikeChanged(Hand::LeftHand);
    EXPECT_EQ(areas.inPolygon(leftOfCrosshair), PolygonStatus::None);
    EXPECT_EQ(areas.inPolygon(rightOfCrosshair), PolygonStatus::Enter_Small);
}

/// An eye at the origin looking down the range, and a crosshair 2 m before it.
class FingerDetectTest : public support::Stage {
protected:
    FingerDetectTest()
        : eye(build(R"({"name": "eye", "components": {"Camera": {"fieldOfView": 60}}})")
                  .require<engine::Camera>()),
          crosshair(build(R"({"name": "crosshair", "position": [0, 0, 2]})")) {}

    /// The screen point over a place in the world.
    engine::Vec2 over(engine::Vec3 world) const { return engine::Vec2(eye.worldToScreenPoint(world)); }

    engine::Camera& eye;
    engine::Node& crosshair;
};

TEST_F(FingerDetectTest, TheFingerHidesTheCrosshairOnlyWhileTheAimIsNearATarget) {
    FingerDetect detector(eye, Hand::RightHand);
    const engine::Vec2 onCrosshair = over({-0.05f, 0.05f, 2});

    // The finger lies on the crosshair, yet the aim at 3.6 is past the limit of 3.5, and that
    // alone makes the answer `Far`.
    const FingerCover farAim = detector.detect(crosshair, onCrosshair, 3.6f);
    EXPECT_EQ(farAim.cover, CoverCrosshair::Far) << "the aim is more than 3.5 target radii off";
    // The distance is measured in the world: 0.05 across and 0.05 up give the root of 0.005, about
    // 0.071. The tolerance allows for the way through screen coordinates.
    EXPECT_NEAR(farAim.distance, std::sqrt(0.005f), 1e-3f);
    EXPECT_EQ(detector.detect(crosshair, onCrosshair, 3.4f).cover, CoverCrosshair::FullyCover);
    EXPECT_EQ(detector.detect(crosshair, over({-0.45f, 0, 2}), 3.4f).cover, CoverCrosshair::FullyCover)
        << "once in, the finger may roam the outer area";
    EXPECT_EQ(detector.detect(crosshair, over({0.6f, 0, 2}), 0).cover, CoverCrosshair::Far)
        << "off the areas, however near the aim";
}

TEST_F(FingerDetectTest, ByPhaseTheDrawWidensTheRingsOfCover) {
    FingerDetect detector(eye, Hand::RightHand);
    struct Case {
        float offset;
        bool drawing;
        CoverCrosshair cover;
    };
    // The rings lie at 1, 2 and 3.5 crosshair radii, half as wide again while drawing.
    const Case cases[] = {
        {0.05f, false, CoverCrosshair::FullyCover}, {0.12f, false, CoverCrosshair::PartlyCover},
        {0.12f, true, CoverCrosshair::FullyCover},  {0.3f, false, CoverCrosshair::Near},
        {0.4f, true, CoverCrosshair::Near},         {0.4f, false, CoverCrosshair::Far},
    };
    for (const Case& c : cases) {
        // With a radius of 0.1 the rings end at 0.1, 0.2 and 0.35, and while drawing at 0.15, 0.3
        // and 0.525. An offset of 0.12 thus turns from partly to fully covered, and 0.4 from far
        // to near.
        const FingerCover found = detector.detectByPhase(crosshair, over({0, c.offset, 2}), c.drawing);
        EXPECT_EQ(found.cover, c.cover) << c.offset << (c.drawing ? " drawing" : "");
    }
    const FingerCover covered = detector.detectByPhase(crosshair, over({0, 0.05f, 2}), false);
    // The height of the finger sets the turn about x: 0.05 x -6 / 0.2 - 6 = -7.5. At an offset of
    // 0.3, which is merely near, no turn is expected.
    EXPECT_NEAR(covered.expect_rotate.x, 0.05f * -6 / (2 * 0.1f) - 6, 1e-2f);
    EXPECT_EQ(detector.detectByPhase(crosshair, over({0, 0.3f, 2}), false).expect_rotate, engine::Vec2(0));
}

TEST(AimCurves, TheLinearCurveRunsFromOneRadiusToTheClamp) {
    const IAiming& linear = AimParamMgr::getParam(AimParamType::Linear);
    struct Case {
        float clamp;
        float distance;
        float expected;
    };
    // With a clamp of 3 the value stays at 0.2 up to one radius and rises evenly to 1 at three; at
    // 2, halfway, it is 0.2 + 0.5 x 0.8 = 0.6.
    const Case cases[] = {
        {3, 0.5f, 0.2f}, {3, 1, 0.2f}, {3, 2, 0.6f}, {3, 3, 1},
        {3, 4, 1},       {1, 1, 1},    {1, 1.5f, 1}, {1, 0.5f, 0.2f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(linear.getRadio(0.2f, 1, c.clamp, 1, c.distance), c.expected)
            << "clamp " << c.clamp << ", distance " << c.distance;
    // An upper value of 0.7 separates two cases that look alike in the table, where it is 1: past
    // one radius the upper value is returned, but exactly on it the answer is 1.
    EXPECT_FLOAT_EQ(linear.getRadio(0.2f, 0.7f, 1, 1, 1.5f), 0.7f) << "beyond one radius with a clamp of 1";
    EXPECT_FLOAT_EQ(linear.getRadio(0.2f, 0.7f, 1, 1, 1), 1) << "exactly at one radius";
}

TEST(AimCurves, TheCubicCurveEasesInAndOutAndEachKindIsShared) {
    const IAiming& cubic = AimParamMgr::getParam(AimParamType::InOutCubic);
    // Compares addresses: asking twice for a kind must give the same object.
    EXPECT_EQ(&cubic, &AimParamMgr::getParam(AimParamType::InOutCubic));
    EXPECT_NE(&cubic, &AimParamMgr::getParam(AimParamType::Linear));
    // From 1 to 3 over two radii of 2, so t = distance / 4.
    EXPECT_FLOAT_EQ(cubic.getRadio(1, 3, 2, 2, 0), 1);
    // t = 1/4 lies in the first half, where the curve is 4t³ = 0.0625; times the span of 2 that
    // adds 0.125.
    EXPECT_FLOAT_EQ(cubic.getRadio(1, 3, 2, 2, 1), 1 + 1 * 0.125f);
    EXPECT_FLOAT_EQ(cubic.getRadio(1, 3, 2, 2, 2), 2);
    // Distance 9 is past the end at 4, so the result stays at the upper value.
    EXPECT_FLOAT_EQ(cubic.getRadio(1, 3, 2, 2, 9), 3);
}

} // namespace
