/*
 * Drives an `AimController` with simulated finger touches and checks how it turns the arm, the
 * body and the eye under the `Original`, `New` and `Quendix` methods. The fixture builds a small
 * node tree and sets the limits by hand; `touch` and `moveBy` each run a frame so that the
 * controller sees the finger, and the tests read the angles back from the nodes. A second fixture
 * adds two targets for the search, the head tip and the automatic aim. `AimMethod` and
 * `ShooterInitAngle` belong to no single controller, so a test sets them before the reset or drag
 * that should use them.
 */
#include "gameplay/shooter/aim_controller.h"

#include "app/components.h"

#include "engine/render/camera.h"
#include "gameplay/magic_num.h"
#include "support/stage.h"
#include "targets/target_manager.h"

#include <limits>

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 down{270, 300};

/// A shooter's body with its eye and its bow arm, aimed by an `AimController`. The screen is 540 pixels
/// wide, half the width the drags are tuned on, so a pixel counts twice.
class AimControllerTest : public support::Stage {
protected:
    AimControllerTest() {
        // The scene text below names this component, so its type has to be registered first.
        engine::registerComponents<AimController>();
        body = &build(R"({"name": "Shooter", "children": [
            {"name": "Eye", "components": {"Camera": {}}},
            {"name": "Arm", "children": [{"name": "Scope", "position": [0, 0, 2]}]}],
          "components": {"AimController": {"m_aimTrans": "Arm", "m_parentTrans": ".", "m_3dCamera": "Eye",
                                           "curve": [[0, 0], [1, 5]]}}})");
        aim = body->get<AimController>();
        // A frame passes before the limits are set, so nothing the controller does on its first
        // frame can overwrite the values below.
        runFrames(1);
        // Two ranges matter here: the aim's own, 5 degrees either way on both axes, and the clamps
        // below, 10 for pitch and 20 for yaw. They differ so that a test can tell which of them
        // stopped a turn.
        aim->Init(-5, 5, -5, 5);
        aim->m_ClampAngleX = {-10, 10};
        aim->m_ClampAngleY = {-20, 20};
        aim->Max_Velocity = 100;
        aim->Resistance_Time = 1000;
        aim->xRotValue = aim->yRotValue = 1;
        aim->m_touchTimeMul = 1;
    }

    /// Puts the finger down and starts the drag.
    void touch() {
        finger = down;
        host.fingerDown(down);
        // The press gets a frame of its own before the controller is told that a touch began.
        runFrames(1);
        aim->BeginTouch();
    }
    // Moves the finger from where it is now, not from where it went down, and runs one frame. A
    // zero offset is therefore a way to pass a frame with the finger held still.
    void moveBy(Vec2 offset) {
        finger += offset;
        host.fingerMove(finger);
        runFrames(1);
    }
    Vec3 aimAngles() const { return signed3(body->find("Arm")->localEulerAngles()); }
    Vec3 bodyAngles() const { return signed3(body->localEulerAngles()); }
    // Brings each angle into the signed range, so that half a degree upwards compares as -0.5 and
    // not as 359.5.
    static Vec3 signed3(Vec3 angles) {
        return {engine::signedAngle(angles.x), engine::signedAngle(angles.y), engine::signedAngle(angles.z)};
    }

    engine::Node* body = nullptr;
    AimController* aim = nullptr;
    Vec2 finger = down;
};

// Each drag covers 40 pixels in one frame, enough for the cap of 0.5 to decide the result: half a
// degree on the dragged axis, none on the other. Dragging up makes the pitch negative, and the
// left hand flips the sign of the yaw.
TEST_F(AimControllerTest, theOriginalMethodTurnsByTheDragCappedByTheAccelerationAndMirroredForTheLeftHand) {
    struct Case {
        Hand hand;
        Vec2 drag;
        Vec3 turn;
    };
    for (const Case& c :
         {Case{Hand::RightHand, {0, 40}, {-0.5f, 0, 0}}, Case{Hand::RightHand, {40, 0}, {0, 0.5f, 0}},
          Case{Hand::LeftHand, {40, 0}, {0, -0.5f, 0}}}) {
        SCOPED_TRACE(c.drag.x);
        AimController::AimMethod = AimController::AimMethods::Original;
        aim->Max_Acceleration = 0.5f;
        aim->curHandLike = [hand = c.hand] { return hand; };
        // The cases share one controller. Without the reset the second would start from the pitch
        // of -0.5 that the first left behind.
        aim->OnReset();
        touch();
        moveBy(c.drag);

        EXPECT_NEAR(aim->lastRotation.x, c.turn.x, 1e-4f);
        EXPECT_NEAR(aim->lastRotation.y, c.turn.y, 1e-4f);
        EXPECT_NEAR(aimAngles().x, c.turn.x, 1e-3f);
        EXPECT_NEAR(aimAngles().y, c.turn.y, 1e-3f);
        host.fingerUp(finger);
        runFrames(2);
        aim->EndTouch();
    }
}

// The turn follows the finger's offset from where it went down, not its last movement. Three more
// frames without movement each add the same 0.1 degree, so the pitch goes from -0.1 to -0.4.
TEST_F(AimControllerTest, theNewMethodKeepsTurningWhileTheFingerHoldsStillAwayFromWhereItWentDown) {
    AimController::AimMethod = AimController::AimMethods::New;
    touch();
    // 80 pixels up: 80 × 0.000625 × 2 degrees a frame.
    moveBy({0, 80});
    const float first = aim->lastRotation.x;
    EXPECT_NEAR(first, -0.1f, 1e-5f);
    runFrames(3);
    EXPECT_NEAR(aim->lastRotation.x, 4 * first, 1e-4f);
}

// The aim can take 5 degrees and the body 20, so 200 frames suffice if each turns by 0.125 degree
// or more. The rest of the drag has nowhere to go.
TEST_F(AimControllerTest, pastItsOwnLimitsTheAimTurnsTheBodyUpToTheBodysClampAndThenStops) {
    AimController::AimMethod = AimController::AimMethods::New;
    touch();
    moveBy({400, 0});
    runFrames(200);

    // The arm hangs on the body, so the readings add up: 5 degrees relative to the body plus 20 of
    // the body itself. `forRecord` holds the body's share alone.
    EXPECT_FLOAT_EQ(aim->lastRotation.y, 5);
    EXPECT_NEAR(aimAngles().y, 5, 1e-3f);
    EXPECT_NEAR(bodyAngles().y, 20, 1e-3f);
    EXPECT_NEAR(aim->forRecord.y, 20, 1e-3f);
    // The eye hangs on the body, so it has turned with it.
    EXPECT_NEAR(engine::signedAngle(body->find("Eye")->eulerAngles().y), 20, 1e-3f);
}

// The body's clamp is counted from the initial angle: dragged left as far as it goes, the body
// ends at 30 - 20 = 10 degrees. `forRecord` leaves the initial angle out and reads -20.
TEST_F(AimControllerTest, theBodyTurnsFromTheFieldsInitialAngle) {
    MagicNum::ShooterInitAngle = {0, 30, 0};
    AimController::AimMethod = AimController::AimMethods::New;
    aim->OnReset();
    EXPECT_NEAR(bodyAngles().y, 30, 1e-3f);
    touch();
    moveBy({-400, 0});
    runFrames(200);
    EXPECT_NEAR(bodyAngles().y, 10, 1e-3f);
    EXPECT_NEAR(aim->forRecord.y, -20, 1e-3f);
}

// The pitch runs on to 10, the body's clamp, instead of stopping at the aim's own 5. The arm and
// the eye both take it as their local pitch, while the body and `forRecord` stay at zero.
TEST_F(AimControllerTest, theQuendixMethodClampsToTheBodysLimitsButNeverTurnsTheBody) {
    AimController::AimMethod = AimController::AimMethods::Quendix;
    touch();
    moveBy({0, -1000});
    runFrames(100);

    EXPECT_FLOAT_EQ(aim->lastRotation.x, 10);
    EXPECT_NEAR(aimAngles().x, 10, 1e-2f);
    EXPECT_NEAR(engine::signedAngle(body->find("Eye")->localEulerAngles().x), 10, 1e-2f);
    EXPECT_EQ(bodyAngles(), Vec3());
    EXPECT_EQ(aim->forRecord, Vec3());
}

// The touch is begun with no finger on the screen, and a velocity is planted to show that it is
// not applied. `bSwitch` flips all the same.
TEST_F(AimControllerTest, aFrameWithoutATouchTurnsNothingButStillAlternatesTheSearch) {
    aim->BeginTouch();
    aim->velocity = {1, 1, 0};
    const bool before = aim->bSwitch;
    runFrames(1);
    EXPECT_EQ(aim->lastRotation, Vec3());
    EXPECT_FALSE(aim->recordReady);
    EXPECT_NE(aim->bSwitch, before);
}

TEST_F(AimControllerTest, samplesGoToTheRecorderEveryPhysicsStepFromTheFirstAimStepUntilTheTouchEnds) {
    AimController::AimMethod = AimController::AimMethods::New;
    std::vector<std::pair<ProVec2, ProVec2>> samples;
    aim->Sample = [&](TouchStatus status, ProVec2 r, ProVec2 pr) {
        EXPECT_EQ(status, TouchStatus::TouchMove);
        samples.emplace_back(r, pr);
    };
    // Beginning the touch is not enough to start the samples: with no finger down there is no aim
    // step yet.
    aim->BeginTouch();
    runSeconds(0.2f);
    EXPECT_TRUE(samples.empty());

    host.fingerDown(down);
    runFrames(1);
    moveBy({0, 80});
    runSeconds(0.5f);
    ASSERT_GE(samples.size(), 20u);
    // The physics steps of a frame come before its aim step.
    EXPECT_NEAR(samples.back().first.x, aim->lastRotation.x, 0.1f + 1e-4f);

    // The finger is still down at this point, so it is `EndTouch` that stops the samples.
    aim->EndTouch();
    const std::size_t taken = samples.size();
    runSeconds(0.2f);
    EXPECT_EQ(samples.size(), taken);
}

// The gain starts at the separate factors for X and Y when the bow is pulled. After 1.5 seconds,
// past the curve's last key, both axes are expected on the same 1.4.
TEST_F(AimControllerTest, whileTheBowIsDrawnTheGainFollowsTheDampingCurveAndFreeAimRestoresIt) {
    aim->BeginDrawMoveFactor_X = 0.3f;
    aim->BeginDrawMoveFactor_Y = 0.4f;
    touch();
    aim->OnPull();
    EXPECT_FLOAT_EQ(aim->axisRevVelocity.x, 0.3f);
    runSeconds(1.5f);
    // The curve reaches 5 after a second: 0.4 + 5 × 0.2.
    EXPECT_NEAR(aim->axisRevVelocity.x, 1.4f, 1e-4f);
    EXPECT_NEAR(aim->axisRevVelocity.y, 1.4f, 1e-4f);

    aim->OnAim();
    runFrames(2);
    EXPECT_FLOAT_EQ(aim->axisRevVelocity.x, 1);
    EXPECT_FLOAT_EQ(aim->axisRevVelocity.y, 1);
}

// Two aim frames give one report, because the search runs on every other one. With an empty target
// list there is no distance to measure, and the handler still gets a call.
TEST_F(AimControllerTest, withNoLiveTargetTheProximityIsTheLargestFloat) {
    std::vector<float> ratios;
    aim->roundTargets = [] { return std::vector<TargetObject*>(); };
    aim->eye = body->find("Eye");
    aim->scope = body->find("Arm/Scope");
    aim->OnDetect = [&](float ratio, Vec3) { ratios.push_back(ratio); };
    touch();
    moveBy({0, 4});
    moveBy({0, 4});
    ASSERT_EQ(ratios.size(), 1u);
    EXPECT_EQ(ratios.front(), std::numeric_limits<float>::max());
}

// The drag runs on both axes so that the arm and the body each have something to undo. Afterwards
// the arm is at zero relative to the body, and the body is at the initial angle rather than at
// zero.
TEST_F(AimControllerTest, resetPutsTheAimAndTheBodyBack) {
    AimController::AimMethod = AimController::AimMethods::New;
    MagicNum::ShooterInitAngle = {2, 4, 0};
    touch();
    moveBy({400, 400});
    runFrames(100);
    aim->OnReset();
    EXPECT_EQ(aim->velocity, Vec3());
    EXPECT_NEAR(glm::length(aimAngles()), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(bodyAngles(), Vec3(2, 4, 0)), 0, 1e-3f);
}

// Records a drag through `Sample`, resets, feeds the same pairs to `followSample` and compares the
// arm, the body and the eye with where the drag left them.
TEST_F(AimControllerTest, followingTheRecordedSamplesPutsTheAimTheBodyAndTheEyeWhereTheDragLeftThem) {
    MagicNum::ShooterInitAngle = {2, 4, 0};
    for (const auto method : {AimController::AimMethods::Original, AimController::AimMethods::New,
                              AimController::AimMethods::Quendix}) {
        AimController::AimMethod = method;
        std::vector<std::pair<ProVec2, ProVec2>> samples;
        aim->Sample = [&](TouchStatus, ProVec2 r, ProVec2 pr) { samples.emplace_back(r, pr); };
        aim->OnReset();
        touch();
        // Far enough that the aim passes its own limits and the body turns.
        moveBy({300, -200});
        runFrames(60);
        // Lifted, the finger turns nothing more, and the next physics step samples where it left the aim.
        host.fingerUp(finger);
        runFrames(3);
        aim->EndTouch();
        const Vec3 aimed = aimAngles(), turned = bodyAngles();
        const Vec3 looked = signed3(body->find("Eye")->eulerAngles());
        ASSERT_FALSE(samples.empty());

        // From here on the handler fails the test, since a replay that recorded itself would feed
        // its own output back as samples.
        aim->Sample = [&](TouchStatus, ProVec2, ProVec2) {
            ADD_FAILURE() << "a followed sample is recorded";
        };
        // Without this reset the aim would already stand where the samples should bring it, and
        // the comparison would prove nothing.
        aim->OnReset();
        aim->BeginTouch();
        for (const auto& [r, pr] : samples)
            aim->followSample(r, pr);
        runFrames(3);
        aim->EndTouch();
        const int shown = static_cast<int>(method);
        EXPECT_NEAR(glm::distance(aimAngles(), aimed), 0, 0.05f) << shown;
        EXPECT_NEAR(glm::distance(bodyAngles(), turned), 0, 0.05f) << shown;
        EXPECT_NEAR(glm::distance(signed3(body->find("Eye")->eulerAngles()), looked), 0, 0.05f) << shown;
    }
}

/// The aim with two targets down the range, one of which has a head on the aim line.
class AimAtTargetsTest : public AimControllerTest {
protected:
    AimAtTargetsTest() {
        registerTargetComponents();
        addResource("Prefabs/Targets/dummy.json", R"({"name": "dummy", "components": {"TargetData": {}},
            "children": [{"name": "head", "tag": "target", "layer": "Head", "position": [0, 0, 0],
                          "components": {"BoxCollider": {"size": [0.6, 0.6, 0.2]}}}]})");
        // Seen along the z axis the targets lie 1 and 4 units to the side, so the near one is also
        // the nearer to the aim line.
        near = dummy({1, 0, 30});
        far = dummy({-4, 0, 40});
        aim->eye = body->find("Eye");
        aim->scope = body->find("Arm/Scope");
        aim->roundTargets = [this] { return std::vector<TargetObject*>{near.get(), far.get()}; };
        aim->OnDetect = [this](float ratio, Vec3) { ratios.push_back(ratio); };
        aim->OnHeadShot = [this](bool onHead) { heads.push_back(onHead); };
        aim->OnHeadTip = true;
    }

    // Makes an active target from a hand-filled row. The row's resource name has to match the
    // prefab added in the constructor, which therefore comes first.
    std::unique_ptr<TargetObject> dummy(Vec3 position) {
        ProTargetDataCfg row;
        row.ID = 3;
        row.ResourceName = "dummy";
        row.Life = 1;
        row.Scale = 1;
        auto target = TargetObject::GetTarget(row, targetRoot, "", manager, true);
        target->SetPos(position.x, position.y, position.z, true);
        target->Activate();
        return target;
    }

    engine::Node& targetRoot = build(R"({"name": "targets"})");
    // Declared before the targets that are created with it, so it is destroyed after them.
    TargetManager manager;
    std::unique_ptr<TargetObject> near, far;
    std::vector<float> ratios;
    std::vector<bool> heads;
};

// The line from the eye through the scope runs along z, which puts the near target at distance 1
// and the far one at 4. The handler gets that distance divided by the target radius, so a ratio of
// 1 means one radius away.
TEST_F(AimAtTargetsTest, theNearestTargetToTheAimLineGivesTheRatioInTargetRadii) {
    const TargetPlan_Projection& nearest = aim->findMiniProjection(true);
    EXPECT_EQ(nearest.nearTarObj.get(), near.get());
    EXPECT_NEAR(nearest.min_distance, 1, 1e-4f);

    // The search takes every other aim frame.
    touch();
    moveBy({0, 0});
    moveBy({0, 0});
    ASSERT_EQ(ratios.size(), 1u);
    EXPECT_NEAR(ratios.front(), 1 / TargetObject::radius, 1e-2f);
}

TEST_F(AimAtTargetsTest, theHeadTipShowsOnceWhenTheAimComesOntoAHeadAndOnceWhenItLeaves) {
    // The aim line starts on the near target's head.
    near->SetPos(0.2f, 0, 30, true);
    AimController::AimMethod = AimController::AimMethods::New;
    touch();
    moveBy({0, 0});
    moveBy({0, 0});
    moveBy({0, 0});
    EXPECT_EQ(heads, std::vector<bool>{true});
    // The head reaches 0.3 above the line at 30 units, about 0.57 degree. At 200 × 0.000625 × 2 =
    // 0.25 degree a frame the aim is off it by the third frame.
    moveBy({0, 200});
    runFrames(20);
    EXPECT_EQ(heads, (std::vector<bool>{true, false}));
}

// The expected yaws are about 1.91 degrees for the near target and -5.71 for the far one. The
// second is beyond the aim's own limit of 5, so the returned turn is not cut to that range.
TEST_F(AimAtTargetsTest, theAutomaticAimTurnsTheLineOntoATargetAndTheFingerCoverTweensThePitch) {
    for (const auto& [target, yaw] : {std::pair{near.get(), glm::degrees(std::atan(1.0f / 30))},
                                      std::pair{far.get(), -glm::degrees(std::atan(4.0f / 40))}}) {
        TargetPlan_Projection onto;
        onto.nearTarObj = target;
        const Vec3 turn = aim->autoAiming(onto);
        EXPECT_NEAR(turn.x, 0, 1e-3f);
        EXPECT_NEAR(turn.y, yaw, 1e-2f);
        EXPECT_EQ(turn.z, 0);
    }
    EXPECT_EQ(aim->autoAiming(TargetPlan_Projection{}), Vec3(0)) << "no target, no turn";

    // `lastRotation` takes both final angles at once, while the arm gets there over half a second.
    // The bounds at 0.25 seconds are wide, so they only require it to be under way, whatever the
    // easing.
    aim->OnFingerCover(-4, 3, 0.5f);
    EXPECT_EQ(aim->lastRotation, (Vec3{-4, 3, 0}));
    runSeconds(0.25f);
    EXPECT_LT(aimAngles().x, -0.5f);
    EXPECT_GT(aimAngles().x, -3.5f);
    runSeconds(0.3f);
    EXPECT_NEAR(aimAngles().x, -4, 1e-3f);
    EXPECT_NEAR(aimAngles().y, 0, 1e-3f) << "only the pitch is tweened";
}

} // namespace
