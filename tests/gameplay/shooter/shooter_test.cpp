/*
 * Plays touches against a small bow rig and checks how the shooter moves from idle through drawing
 * and aiming to loosing, and back to idle. Each test presses, lets a chosen time pass, lifts, and
 * then looks at the status, the cameras and the recorded shots. When the finger lifts decides the
 * result: before the draw has ended it cancels, while aiming it looses. After a shot,
 * PlayerOnReady() must run before the next touch can loose again.
 */
#include "gameplay/shooter/shooter.h"

#include "engine/render/camera.h"
#include "framework/input/input_manager.h"
#include "gameplay/camera/local_move_camera.h"
#include "gameplay/field/field_manager.h"
#include "gameplay/magic_num.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/aim_controller.h"
#include "support/stage.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Status = Shooter::Shoot_Status;
using AimPhase = Shooter::Aiming_Status;

// Press and lift share this point, so a touch never drags the aim.
constexpr Vec2 finger{270, 300};

/// A rig with its eye, magnifier, bow arm, input and aim, and the camera that follows the arrow. Arm, bow,
/// crosshair and arrow count as loaded and the intro as over; the draw takes as long as the test says.
class ShooterTest : public support::Stage {
protected:
    // The component types are registered before build(), because the JSON names them. Its paths
    // start at the node that holds the component: "." is the rig itself and "../Tracker" its
    // sibling, which therefore neither turns nor mirrors with the rig.
    ShooterTest() {
        engine::registerComponents<InputManager, AimController, Shooter, LocalMoveCamera>();
        engine::Node& range = build(R"({"name": "Range", "children": [
          {"name": "Tracker", "components": {"Camera": {}, "LocalMoveCamera": {}}},
          {"name": "Shooter", "children": [
            {"name": "Eye", "components": {"Camera": {"fieldOfView": 60}},
             "children": [{"name": "ArmCamera", "components": {"Camera": {"fieldOfView": 60}}}]},
            {"name": "Magnifier", "components": {"Camera": {}}},
            {"name": "Arm", "children": [{"name": "Scope", "position": [0, 0, 2]}]}],
          "components": {
            "InputManager": {},
            "AimController": {"m_aimTrans": "Arm", "m_parentTrans": ".", "m_3dCamera": "Eye"},
            "Shooter": {"eyeCamera": "Eye", "subEyeCamera": "Magnifier", "input": ".", "aimCtrl": ".",
                        "camTrack": "../Tracker", "armCamera": "Eye/ArmCamera"}}}]})");
        rig = range.find("Shooter");
        shooter = rig->get<Shooter>();
        eye = rig->find("Eye")->get<engine::Camera>();
        armCamera = rig->find("Eye/ArmCamera")->get<engine::Camera>();
        player->curHand = Hand::RightHand;
        shooter->mCurPlayer = player;
        // Counted apart from the player's round recorder, so that a test can check both for a shot
        // loosed twice.
        shooter->OnShootEnd = [this] {
            ++shotsEnded;
            return false;
        };
        shooter->CaptureBtn = [this](ProBtnEnum button) { buttons.push_back(button); };
        // Longer than the zoom, so that a test can look between the end of the zoom and the end of
        // the draw.
        drawFor(0.5f);
        // Tests of an unready rig clear a single flag from this full set.
        shooter->Set_Load_Status(Shoot_Res_Status::All_Done);
    }

    void drawFor(float seconds) { shooter->mDefaultDrawTime = seconds; }
    // The frame lets the shooter take the touch before the test looks at it.
    void press() {
        host.fingerDown(finger);
        runFrames(1);
    }
    void lift() {
        host.fingerUp(finger);
        runFrames(2);
    }
    AimController& aim() const { return *rig->get<AimController>(); }

    std::shared_ptr<PlayerInfo> player = std::make_shared<PlayerInfo>();
    engine::Node* rig = nullptr;
    Shooter* shooter = nullptr;
    engine::Camera* eye = nullptr;
    engine::Camera* armCamera = nullptr;
    int shotsEnded = 0;
    std::vector<ProBtnEnum> buttons;
};

TEST_F(ShooterTest, aTouchDrawsTheBowZoomsTheEyeWithOneBuzzAndAimsWhenTheDrawHasEnded) {
    press();
    EXPECT_EQ(shooter->Status(), Status::Drawing);
    EXPECT_EQ(aim().maParam, AimController::AimParamState::BEGIN_AIM);
    // Past the zoom but short of the 0.5 s draw: the view has arrived while the status is still
    // Drawing.
    runSeconds(0.35f);
    EXPECT_FLOAT_EQ(eye->fieldOfView, MagicNum::DRAW_CAMERA_FOV);
    EXPECT_FLOAT_EQ(armCamera->fieldOfView, 60) << "the arm's camera never zooms";
    EXPECT_EQ(host.vibrations, std::vector<std::int64_t>{Shooter::zoomVibration});
    EXPECT_EQ(shooter->Status(), Status::Drawing);

    // About 0.55 s in all, just beyond the draw.
    runSeconds(0.2f);
    EXPECT_EQ(shooter->Status(), Status::Aiming);
    EXPECT_EQ(shooter->aimStatus(), AimPhase::Aim_End);
}

TEST_F(ShooterTest, freeAimBeginsWhenBothTheDrawAndTheZoomHaveEndedWhicheverIsLast) {
    // At 0.1 s the draw ends before the zoom, at 0.6 s after it.
    for (const float draw : {0.1f, 0.6f}) {
        SCOPED_TRACE(draw);
        drawFor(draw);
        press();
        // Stops 0.05 s after the earlier of the two ends, when free aim must not have begun.
        runSeconds(std::min(draw, Shooter::t_DrawBowZoomIn) + 0.05f);
        EXPECT_EQ(aim().maParam, AimController::AimParamState::BEGIN_AIM);
        // Adds the gap between the two ends, so the total is the later end plus 0.1 s: 0.7 s for
        // the 0.6 s draw.
        runSeconds(std::abs(draw - Shooter::t_DrawBowZoomIn) + 0.05f);
        EXPECT_EQ(shooter->Status(), Status::Aiming);
        EXPECT_EQ(shooter->aimStatus(), AimPhase::Aim_End);
        EXPECT_EQ(aim().maParam, AimController::AimParamState::FREE_AIM);
        // Cancelling first makes the lift harmless; the wait then lets the view zoom out before
        // the next pass.
        shooter->UICancelAiming();
        lift();
        runSeconds(0.2f);
    }
}

TEST_F(ShooterTest, liftingBeforeTheDrawHasEndedCancelsItWithoutAShotAndZoomsBackOut) {
    press();
    runSeconds(0.2f);
    lift();
    EXPECT_EQ(shooter->Status(), Status::Idle);
    // Longer than the whole draw, so a draw still running after the cancel would show itself.
    runSeconds(1);
    EXPECT_EQ(shooter->Status(), Status::Idle);
    EXPECT_EQ(shotsEnded, 0);
    EXPECT_FLOAT_EQ(eye->fieldOfView, 60);
    EXPECT_TRUE(DragProcessor::IsActivated);
}

TEST_F(ShooterTest, theZoomOutTurnsTheBodyBackToTheFieldsAngle) {
    MagicNum::ShooterInitAngle = {0, 10, 0};
    press();
    runSeconds(0.2f);
    // Turns the body away from the field's angle in mid-draw, so the zoom out has something to
    // undo.
    rig->setLocalEulerAngles({5, 30, 0});
    lift();
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(eye->fieldOfView, 60);
    // Compares facing directions, since one rotation can be written as several sets of Euler
    // angles.
    EXPECT_NEAR(glm::distance(rig->localRotation() * engine::axis::forward,
                              engine::fromEuler({0, 10, 0}) * engine::axis::forward),
                0, 1e-4f);
}

TEST_F(ShooterTest, liftingWhileAimingLoosesOneShotAndAQuickSecondTouchCannotLooseItAgain) {
    press();
    runSeconds(0.6f);
    lift();
    EXPECT_EQ(shooter->Status(), Status::Loosing);
    runFrames(6);
    ASSERT_EQ(shotsEnded, 1);
    EXPECT_EQ(player->roundRecorder.shots().size(), 1u);
    // In ballistic play the input is back while the arrow flies, but the bow has no new arrow yet.
    ASSERT_TRUE(DragProcessor::IsActivated);
    // Held as long as the first touch, so only the missing arrow can prevent a second shot.
    press();
    runSeconds(0.6f);
    lift();
    runFrames(6);
    EXPECT_EQ(shotsEnded, 1);
    EXPECT_EQ(player->roundRecorder.shots().size(), 1u);

    shooter->PlayerOnReady();
    press();
    runSeconds(0.6f);
    lift();
    runFrames(6);
    EXPECT_EQ(shotsEnded, 2);
}

TEST_F(ShooterTest, aTrackedShotKeepsTheInputOffUntilTheRigIsReadyAgain) {
    shooter->IsTrack = true;
    press();
    runSeconds(0.6f);
    lift();
    runFrames(6);
    EXPECT_EQ(shotsEnded, 1);
    EXPECT_FLOAT_EQ(player->arrowSpeedFactor, ShooterShot::straightSpeed) << "a curve to no target";
    EXPECT_FALSE(DragProcessor::IsActivated);
    EXPECT_FALSE(eye->isEnabled());
    EXPECT_FALSE(armCamera->isEnabled()) << "the arm is not seen from the arrow";
    EXPECT_TRUE(shooter->tracker()->curCamera()->isEnabled());

    // No time passes here: the call itself hands the view from the tracker back to the rig's two
    // cameras.
    shooter->PlayerOnReady();
    EXPECT_TRUE(DragProcessor::IsActivated);
    EXPECT_TRUE(eye->isEnabled());
    EXPECT_TRUE(armCamera->isEnabled());
    EXPECT_FALSE(shooter->tracker()->curCamera()->isEnabled());
    EXPECT_EQ(shooter->Status(), Status::Idle);
}

TEST_F(ShooterTest, cancellingFromTheInterfaceRecordsTheButtonAlwaysAndUndoesOnlyAnAim) {
    shooter->UICancelAiming();
    EXPECT_EQ(shooter->Status(), Status::Idle);

    press();
    // A cancel in mid-draw is recorded but leaves the draw running, so the same touch still
    // reaches Aiming below.
    shooter->UICancelAiming();
    EXPECT_EQ(shooter->Status(), Status::Drawing);

    runSeconds(0.6f);
    ASSERT_EQ(shooter->Status(), Status::Aiming);
    shooter->UICancelAiming();
    EXPECT_EQ(shooter->Status(), Status::Idle);
    EXPECT_EQ(aim().m_state, AimController::State::END_TOUCH);
    // One entry for each call: while idle, while drawing and while aiming.
    EXPECT_EQ(buttons, std::vector<ProBtnEnum>(3, ProBtnEnum::BTN_CANCEL));
    lift();
    EXPECT_EQ(shotsEnded, 0);
}

TEST_F(ShooterTest, aTouchDuringTheIntroSkipsItRecordsTheSkipAndDrawsAtOnce) {
    shooter->Clear_Load_Status(Shoot_Res_Status::AttendAnim);
    shooter->mFm = std::make_shared<FieldManager>();
    eye->fieldOfView = 45;
    // This single touch must both end the intro and start the draw.
    press();
    EXPECT_TRUE(shooter->VisionOk());
    EXPECT_EQ(buttons, std::vector<ProBtnEnum>{ProBtnEnum::BTN_JUMPATTEND});
    EXPECT_EQ(shooter->Status(), Status::Drawing);
}

TEST_F(ShooterTest, untilTheRigIsCompleteATouchDoesNothing) {
    shooter->Clear_Load_Status(Shoot_Res_Status::Arrow_Loaded);
    press();
    // Outlasts the 0.5 s draw; the absence of a buzz shows that the zoom did not start either.
    runSeconds(0.6f);
    lift();
    EXPECT_EQ(shooter->Status(), Status::Idle);
    EXPECT_TRUE(host.vibrations.empty());
}

TEST_F(ShooterTest, theHandChangesOnlyWhileIdleAndMirrorsTheRig) {
    // The mirrored rig still faces the field's way: a left-handed archer looks at the same targets.
    MagicNum::ShooterInitAngle = {-8, 10, 0};
    shooter->switchHand(Hand::LeftHand);
    EXPECT_EQ(player->curHand, Hand::LeftHand);
    EXPECT_EQ(rig->localScale(), Vec3(-1, 1, 1));
    // signedAngle brings an angle read back as 352 to -8 before the comparison.
    EXPECT_NEAR(engine::signedAngle(rig->localEulerAngles().x), -8, 1e-3f);
    EXPECT_NEAR(engine::signedAngle(rig->localEulerAngles().y), 10, 1e-3f);

    // The press leaves Idle, so the switch back to the right hand must be ignored.
    press();
    shooter->switchHand(Hand::RightHand);
    EXPECT_EQ(player->curHand, Hand::LeftHand);
}

} // namespace
