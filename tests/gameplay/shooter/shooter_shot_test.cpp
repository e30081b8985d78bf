/*
 * Checks how a shot is worked out: where the rays meet the scene, which curve or ballistic arc the
 * arrow takes, and what it hits on the way. A tracked shot is planned by `planTracked` and then
 * scanned step by step for hits, which `Shoot` spreads over frames; a ballistic one starts with
 * `ParabolicShoot` and is tested as it flies through `CheckValidCollisionRealTime`. The tests
 * place boxes and targets at round distances, so the expected points are those distances less half
 * a box's thickness. `ShootData` carries the plan from one step to the next and collects the hits.
 */
#include "engine/physics/physics.h"
#include "gameplay/magic_num.h"
#include "gameplay/shooter/shooter_shot.h"
#include "shot_fixture.h"
#include "support/counted_allocations.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

using engine::Vec3;

namespace {

// Compares by the distance between the points, so one tolerance covers all three axes together.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, tolerance)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

// An empty component, needed only because a routine is started on a component.
struct Runner : engine::Component {};

class ShooterShotTest : public support::ShotStage {
protected:
    /// The eye a metre behind the aim node, looking down the range.
    ShotAim aim(Vec3 wind = {}) const {
        ShotAim a;
        a.eye = {0, 1, -1};
        a.aimNode = {0, 1, 0};
        a.nock = {0, 0.9f, 0.5f};
        a.range = 200;
        a.wind = wind;
        a.bezierMinY = 0.5f;
        return a;
    }

    ShooterShot shot;
};

TEST_F(ShooterShotTest, TheRaysMeetWhatLiesAlongTheAimAndTheWind) {
    box({0, 1, 50}, {400, 400, 0.2f});
    // This trigger stands in the way at z = 5, but the rays have to pass it and reach the wall,
    // whose front face is at 50 - 0.1 = 49.9.
    box({0, 1, 5}, {2, 2, 2}).setTrigger(true);

    const ShootResult_Raycast still = ShooterShot::roughlyGetTarget({0, 1, 0}, {0, 0, 1}, {}, 200);
    EXPECT_TRUE(still.hited);
    expectNear(still.result_nowind, {0, 1, 49.9f});
    expectNear(still.result_wind, still.result_nowind);
    expectNear(ShooterShot::destination(still), still.result_nowind);
    // The rays ignore triggers, and the global physics setting has to be as it was once they are
    // done.
    EXPECT_TRUE(engine::physics::queriesHitTriggers()) << "the setting is put back";

    // The wind swings the second ray a quarter to the right, onto a post nearer in z.
    box({10, 1, 10}, {2, 40, 2}, "metal");
    // The wind is added to the direction: (0, 0, 1) plus (1, 0, 0) goes diagonally and meets the
    // post at its near edge, x = 9 and z = 9. The tag belongs to that hit, not to the one without
    // wind.
    const ShootResult_Raycast windy = ShooterShot::roughlyGetTarget({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 200);
    expectNear(windy.result_wind, {9, 1, 9});
    expectNear(ShooterShot::destination(windy), windy.result_wind);
    EXPECT_EQ(windy.tag, "metal");

    // A ray that meets nothing leaves both points at zero, so `hited` is what tells a miss from a
    // hit at the origin.
    const ShootResult_Raycast sky = ShooterShot::roughlyGetTarget({0, 1, 0}, {0, 1, 0}, {}, 200);
    EXPECT_FALSE(sky.hited);
    EXPECT_EQ(sky.result_nowind, Vec3(0));
    EXPECT_EQ(sky.result_wind, Vec3(0));
}

// Puts the returned angle and time back into the equations of motion and expects to land on the
// point. The gravity constant carries its own sign, so its term is added.
TEST(FormulaProjectile, TheFlatterArcPassesThroughThePoint) {
    struct Case {
        float X, Y, V;
    };
    for (const Case c : {Case{50, 0, 100}, Case{80, -2, 99}, Case{120, 6, 300}}) {
        const auto launch = ShooterShot::formulaProjectile(c.X, c.Y, c.V, MagicNum::ARROW_FLIGHT_GRAVITY);
        const float t = launch.time;
        EXPECT_NEAR(c.V * std::cos(launch.angle) * t, c.X, 1e-3f);
        EXPECT_NEAR(c.V * std::sin(launch.angle) * t + 0.5f * MagicNum::ARROW_FLIGHT_GRAVITY * t * t, c.Y,
                    1e-2f);
        EXPECT_LT(launch.angle, std::atan(1.0f)) << "the flat one of the two";
    }
    // At speed 10 the level reach is 100 divided by the strength of gravity, far short of 1000.
    // The answer is angle and time zero; the time tells it from the level shot below, whose angle
    // is zero too.
    const auto outOfReach = ShooterShot::formulaProjectile(1000, 0, 10, MagicNum::ARROW_FLIGHT_GRAVITY);
    EXPECT_EQ(outOfReach.angle, 0);
    EXPECT_EQ(outOfReach.time, 0);
    // Without gravity the path is a straight line: 5 units at speed 5 take one second.
    const auto level = ShooterShot::formulaProjectile(5, 0, 5, 0);
    EXPECT_EQ(level.angle, 0);
    EXPECT_FLOAT_EQ(level.time, 1);
}

TEST_F(ShooterShotTest, ACurveBendsUpOnlyWhenItEndsOnAStoppingTarget) {
    box({0, 1, 60}, {400, 400, 0.2f});
    target({0, 1, 40}, true);
    const PlannedShot onTarget = shot.planTracked(aim(), targets);
    const ShootData& d = *onTarget.data;
    expectNear(d.fireDirectDestPos, {0, 1, 39.9f});
    EXPECT_EQ(onTarget.arrowSpeedFactor, ShooterShot::risingSpeed);
    // Near targets rise by the scene's least height.
    expectNear(d.controlPos, Vec3(0, 1, 0.618f * 39.9f) + Vec3(0, 0.5f, 0));
    // The speed is 0.99 × 100 = 99, so the flight to 39.9 takes about 0.403 seconds. The fast pace
    // below is expected at 1.2 × 300 = 360, about 0.111 seconds.
    EXPECT_NEAR(d.totalTime, 39.9f / (0.99f * 100), 1e-4f);
    EXPECT_EQ(d.hitTime, d.totalTime);
    EXPECT_EQ(d.targetType, HitObjectType::Target);

    ShotAim fast = aim();
    fast.fastPace = true;
    fast.power = 20;
    const PlannedShot quick = shot.planTracked(fast, targets);
    EXPECT_EQ(quick.arrowSpeedFactor, ShooterShot::risingFastSpeed);
    EXPECT_NEAR(quick.data->totalTime, 39.9f / (1.2f * 300), 1e-4f);

    // Aimed past the target, at the wall: a straight, quicker curve.
    ShotAim high = aim();
    // Lowering the eye by one tilts the aim to 45 degrees. The line is about 41 high where the
    // target stands, so it passes over and meets the wall. A control point halfway between the
    // ends makes the curve straight.
    high.eye = {0, 0, -1};
    const PlannedShot onWall = shot.planTracked(high, targets);
    EXPECT_EQ(onWall.arrowSpeedFactor, ShooterShot::straightSpeed);
    expectNear(onWall.data->controlPos, (onWall.data->firePos + onWall.data->fireDirectDestPos) * 0.5f);
    EXPECT_EQ(onWall.data->targetMat, EnvMaterials::wood);
}

TEST_F(ShooterShotTest, PassableTargetsAreScannedNotAimedAt) {
    target({0, 1, 10}, false);
    engine::Collider& ring = target({0, 1, 20}, false);
    engine::Collider& innerRing = box({0, 1, 20.3f}, {1, 1, 0.2f}, "target", "Target");
    // Both rings map to the same target, so the scan must not count the second as a new hit.
    targets.byCollider[&innerRing] = targets.byCollider[&ring];
    target({0, 1, 30}, true, 9);
    box({0, 1, 60}, {400, 400, 0.2f});

    PlannedShot planned = shot.planTracked(aim(), targets);
    ShootData& data = *planned.data;
    // The passable targets are switched off while the rays look for the destination and back on
    // afterwards. Left off, they could not be found by the scan.
    EXPECT_EQ(targets.switches, (std::vector<bool>{false, true}));
    // The curve ends on the stopping target at 30, yet with passable targets in the round it is
    // expected to be straight.
    EXPECT_EQ(planned.arrowSpeedFactor, ShooterShot::straightSpeed);
    expectNear(data.fireDirectDestPos, {0, 1, 29.9f});

    ShooterShot::Scan scan = shot.scan(data, targets);
    while (scan.next()) {
    }
    ASSERT_TRUE(scan.stopped());
    ASSERT_EQ(data.listResults.size(), 3u) << "one result for each target, the rings of one count once";
    // The scan moves in steps of this length, so a hit time can be off by up to one step. The
    // expected times are the shares of the way: 9.9, 19.9 and 29.9 out of 29.9.
    const float fixedTime = data.totalTime / ShooterShot::timePart;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(data.listResults[i].hitTime, data.totalTime * (9.9f + 10 * i) / 29.9f, fixedTime);
    expectNear(data.listResults[2].hitRealPos, {0, 1, 29.9f});
    expectNear(data.listResults[0].hitRay, {0, 0, 1});
    EXPECT_EQ(data.listResults[2].hitScore, 9);
    EXPECT_TRUE(data.containPenetrative);
    EXPECT_TRUE(data.containUnPenetrative);
    // The shot's own hit time is that of the last result, the target that stopped it.
    EXPECT_EQ(data.hitTime, data.listResults[2].hitTime);
}

// The first third of the scan runs inside `startRoutine`, so the arrow is loosed before any frame
// passes. The second third makes no call, and the last one reports the recorded shot and then
// resumes.
TEST_F(ShooterShotTest, TheScanSpansThreeFramesAndLoosesAfterItsFirstThird) {
    box({0, 1, 50}, {400, 400, 0.2f});
    std::vector<std::string> calls;
    ShooterShot::TrackedSteps steps{[&](auto) { calls.push_back("loose"); },
                                    [&](auto) { calls.push_back("recorded"); },
                                    [&] { calls.push_back("resume"); }};
    auto& runner = engine::Node::create("rig").add<Runner>();
    auto shared = std::make_shared<support::FakeTargets>();

    runner.startRoutine(shot.Shoot(aim(), shared, steps));
    EXPECT_EQ(calls, (std::vector<std::string>{"loose"})) << "in the frame of the release";
    runFrames(1);
    EXPECT_EQ(calls.size(), 1u);
    runFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"loose", "recorded", "resume"}));
}

// The stop lies at 4.9 of 49.9, about a tenth of the way and so inside the first third. The scan
// ends at once, and the shot is recorded before the arrow is loosed, with no frame run at all.
TEST_F(ShooterShotTest, AShotStoppedEarlyLoosesRightAfterItsScan) {
    box({0, 1, 50}, {400, 400, 0.2f});
    auto shared = std::make_shared<support::FakeTargets>();
    // The rays pass a trigger; the scan meets it five metres out.
    engine::Collider& near = box({0, 1, 5}, {2, 2, 0.2f}, "target", "Target");
    near.setTrigger(true);
    shared->byCollider[&near] = {near.node().instanceId(), 1, 9, true};
    std::shared_ptr<ShootData> shotData;
    std::vector<std::string> calls;
    // The data is kept through a shared pointer, so it can be examined after the routine is done.
    // The last step is left empty here.
    ShooterShot::TrackedSteps steps{[&](auto data) {
                                        calls.push_back("loose");
                                        shotData = data;
                                    },
                                    [&](auto) { calls.push_back("recorded"); }, nullptr};

    engine::Node::create("rig").add<Runner>().startRoutine(shot.Shoot(aim(), shared, steps));
    EXPECT_EQ(calls, (std::vector<std::string>{"recorded", "loose"}));
    ASSERT_TRUE(shotData);
    ASSERT_EQ(shotData->listResults.size(), 1u);
    EXPECT_NEAR(shotData->hitTime, shotData->totalTime * 4.9f / 49.9f, shotData->totalTime / 50);
}

TEST_F(ShooterShotTest, InFlightAnythingButAPassableTargetStopsTheArrow) {
    // It carries the tag and layer of a target but has no entry in `targets`, so neither check may
    // record it.
    engine::Collider& stray = box({0, 1, 3}, {2, 2, 0.2f}, "target", "Target"); // of no target of the round
    target({0, 1, 5}, false);
    box({0, 1, 10}, {4, 4, 0.2f}, "metal", "Wall");
    target({0, 1, 15}, true);

    auto tracked = ShootData::GetData({}, {}, {}, {}, 1, EnvMaterials::None, HitObjectType::None, 0, 0);
    // The end of the stretch comes before its start in the arguments. This one stops at z = 12,
    // short of the target at 15, so the only result is the passable target at 5.
    EXPECT_FALSE(shot.CheckValidCollision(*tracked, targets, {0, 1, 12}, {0, 1, 0}, 0, 1))
        << "a scan passes the wall";
    EXPECT_EQ(tracked->listResults.size(), 1u);

    auto flown = ShootData::GetData({}, {}, {}, {}, 1, EnvMaterials::None, HitObjectType::None, 0, 0);
    // In flight the wall at 9.9 ends the arrow, and the target at 15 behind it is never recorded.
    // The time passed in, 0.5, becomes the time of the hit.
    EXPECT_TRUE(shot.CheckValidCollisionRealTime(*flown, targets, {0, 1, 20}, {0, 1, 0}, 0.5f, 0));
    ASSERT_EQ(flown->listResults.size(), 1u);
    EXPECT_NE(flown->listResults[0].hitCollider.get(), &stray);
    EXPECT_EQ(flown->listResults[0].hitTime, 0.5f);
    EXPECT_TRUE(flown->containPenetrative);
    EXPECT_FALSE(flown->containUnPenetrative);
    EXPECT_EQ(flown->targetMat, EnvMaterials::metal);
    EXPECT_EQ(flown->targetType, HitObjectType::Wall);
    expectNear(flown->fireDestPos, {0, 1, 9.9f});

    box({0, -1, 30}, {40, 2, 40}, "grass", "ground");
    auto fallen = ShootData::GetData({}, {}, {}, {}, 1, EnvMaterials::None, HitObjectType::None, 0, 0);
    // The arrow drops from y = 1 to -0.5 through the top of the box at 0. Unlike the wall above,
    // the ground is expected to set `containUnPenetrative`.
    EXPECT_TRUE(shot.CheckValidCollisionRealTime(*fallen, targets, {0, -0.5f, 30}, {0, 1, 30}, 1, 0));
    EXPECT_TRUE(fallen->containUnPenetrative);
    EXPECT_EQ(fallen->targetType, HitObjectType::Ground) << "the field's ground layer is the ground";
    EXPECT_EQ(fallen->targetMat, EnvMaterials::grass);
}

TEST_F(ShooterShotTest, ABallisticShotStartsAtTheNockAndAimsItsArcAtTheWindPoint) {
    box({0, 1, 60}, {400, 400, 0.2f}, "wood", "Target");
    // A wind of 0.1 over 59.9 units moves the aimed point about 6 to the right. The arc is solved
    // in the vertical plane through the nock and that point, so the distance joins x and z, at
    // speed 0.99 × 100 = 99.
    const PlannedShot planned = shot.ParabolicShoot(aim({0.1f, 0, 0}));
    const ShootData& d = *planned.data;
    EXPECT_EQ(d.firePos, aim().nock);
    EXPECT_EQ(planned.arrowSpeedFactor, ShooterShot::risingSpeed);
    const Vec3 to = d.fireDestPos - d.firePos;
    const auto expected =
        ShooterShot::formulaProjectile(std::hypot(to.x, to.z), to.y, 99, MagicNum::ARROW_FLIGHT_GRAVITY);
    EXPECT_GT(d.exitAngle, 0);
    EXPECT_FLOAT_EQ(d.exitAngle, expected.angle);
    EXPECT_FLOAT_EQ(d.totalTime, expected.time);
    EXPECT_GT(d.fireDestPos.x, 1) << "the wind moves it to the right";
}

TEST_F(ShooterShotTest, HitTestsAllocateNothing) {
    target({0, 1, 5}, false);
    box({0, 1, 10}, {4, 4, 0.2f}, "metal", "Wall");
    box({0, -1, 10}, {40, 2, 40}, "grass", "ground");
    auto data = ShootData::GetData({}, {}, {}, {}, 1, EnvMaterials::None, HitObjectType::None, 0, 0);
    // Room is reserved so that adding a result does not grow the list during the count, and
    // clearing it after the warm-up keeps that room.
    data->listResults.reserve(4);
    shot.CheckValidCollision(*data, targets, {0, 1, 20}, {0, 1, 0}, 0, 1); // once, to warm up
    data->listResults.clear();

    support::countingAllocations = true;
    shot.CheckValidCollision(*data, targets, {0, 1, 20}, {0, 1, 0}, 0, 1);
    shot.CheckValidCollisionRealTime(*data, targets, {0, -0.5f, 12}, {0, 1, 12}, 0, 0);
    // Counting stops before the checks, which may allocate themselves.
    support::countingAllocations = false;
    EXPECT_EQ(support::allocations, 0);
    // Shows that the measured calls really met something: the passable target gives the one
    // result, and the ground adds none.
    EXPECT_EQ(data->listResults.size(), 1u);
}

} // namespace
