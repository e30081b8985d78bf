/*
 * Runs the draw, the aim and the loose as a state machine in `_status`: Idle, Drawing, Aiming,
 * Loosing, and back to Idle through `PlayerOnReady`. A touch starts the draw and the camera's zoom
 * side by side, and the aim is freed when both have ended. Lifting the finger cancels an
 * unfinished draw or looses a finished one. The shot is then worked out by `shot`, kept with the
 * player, and shown by the arrow and the cameras. Until `VisionOk` holds, a touch can do no more
 * than skip the field's intro.
 */
#include "gameplay/shooter/shooter.h"

#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "framework/boot/core.h"
#include "framework/input/input_manager.h"
#include "framework/scene/kiln_anim_utility.h"
#include "framework/scene/kiln_utils.h"
#include "framework/sound/sound_manager.h"
#include "gameplay/aiming/finger_detect.h"
#include "gameplay/arrow/arrow_effect_manager.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/camera/local_move_camera.h"
#include "gameplay/equipment/bow.h"
#include "gameplay/equipment/crosshair_object.h"
#include "gameplay/equipment/equip_prefab_loader.h"
#include "gameplay/field/field_manager.h"
#include "gameplay/field/wind_manager.h"
#include "gameplay/magic_num.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/aim_controller.h"
#include "gameplay/shooter/round_extras.h"
#include "gameplay/shooter/shooter_flight.h"
#include "gameplay/shooter/shot_targets.h"
#include "gameplay/shooter/vibrator.h"
#include "targets/effects/delay_disable.h"
#include "targets/target_manager.h"
#include "targets/treasure/treasure_manager.h"

#include <cmath>

namespace {

using engine::Vec3;

/// An aiming-speed effect is in 1/0.016ths of the bow's own speed.
constexpr float aimingSpeedUnit = 0.016f;
/// The idle pose breathes at half speed once the rig is complete.
constexpr float idleSpeedLoaded = 0.5f;
/// A sound played at random stops this much longer than its clip, at random.
constexpr float randomStopMin = 0.5f, randomStopMax = 2.5f;
/// The magnifier's assist, by how near the finger is to the crosshair's centre.
constexpr float assistFloor = 0.5f;

/// Circular ease-out, from `start` to `end` at the share `t` of the time.
float circularOut(float start, float end, float t) {
    // A quarter circle: halfway through the time, sqrt(1 - 0.25) = 0.87 of the change is done. The
    // last frame may carry `t` past 1, where 1.2 still gives 0.98; past 2 the root is of a
    // negative number and gives NaN, which both zoom loops test for.
    return start + (end - start) * std::sqrt(1 - (t - 1) * (t - 1));
}

/// Pitch and yaw as the shorter way round.
Vec3 signedPitchYaw(Vec3 angles) {
    // An angle read as 350 becomes -10, so the way back to 0 is 10 degrees and not 350. Roll is
    // passed on as it is.
    return {engine::signedAngle(angles.x), engine::signedAngle(angles.y), angles.z};
}

/// The round of a match that has no target manager: it has no targets.
class NoTargets final : public ShotTargets {
public:
    bool isInteractive(int /*round*/) const override { return false; }
    void roundInteractiveCollision(int /*round*/, bool /*enable*/) override {}
    std::optional<ShotTarget> foundTarget(int /*round*/,
                                          const engine::Collider& /*collider*/) const override {
        return std::nullopt;
    }
    bool isFruit(int /*round*/, int /*id*/) const override { return false; }
};

} // namespace

Shooter::Shooter() = default;
Shooter::~Shooter() = default;

void Shooter::describe(engine::Fields& fields) {
    fields("eyeCamera", eyeCamera)("subEyeCamera", subEyeCamera)("input", input)("aimCtrl", aimCtrl);
    fields("FxShootReady", FxShootReady)("camTrack", camTrack)("bezierMinY", bezierMinY);
    fields("transBowRoot", transBowRoot)("m_crosshairCameraPos", m_crosshairCameraPos);
    fields("m_crosshairBowPos", m_crosshairBowPos)("armCamera", armCamera);
}

void Shooter::awake() {
    if (const auto* proxy = Proxy<AimParamProxy>())
        if (const auto* row = proxy->defaultParam()) {
            // Without the table or its default row the three switches keep the values they have.
            IsFastPace = row->IsFastPace;
            IsTrack = row->IsTrack;
            IsResumeWhenHit = row->IsResumeWhenHit;
        }
    // No touch counts until the match's player is set.
    DragProcessor::IsActivated = true;
    // `Set_Load_Status` sets this again from the player's mode once the rig is complete.
    DragProcessor::IsWatchMode = true;

    // Taken before any zoom can change it, since both zooms are measured against it and the reset
    // returns to it.
    if (eyeCamera)
        original_Fov = eyeCamera->fieldOfView;
    _status = Shoot_Status::Idle;
    PlayBowAnimation(Bow_Anim::idle, DrawAnim::Normal);
    _aimStatus = Aiming_Status::None;
    loadStatus = Shoot_Res_Status::None;

    soundMgr = Core::Sound;
    trackDic.clear();
    if (FxShootReady)
        FxShootReady->StopEff();
    arrowFxMgr = std::make_unique<ArrowEffectManager>();
    if (aimCtrl)
        aimCtrl->OnDetect = engine::callback(this, &Shooter::OnAiming);
    if (subEyeCamera)
        subEyeCamera->setEnabled(false);
    treasureMgr = &TreasureManager::Instance();
    if (input)
        input->SetEvent(engine::callback(this, &Shooter::OnInput),
                        engine::callback(this, &Shooter::OnInputIng),
                        engine::callback(this, &Shooter::OnInputEnd));
}

void Shooter::onDestroy() {
    stopAllRoutines();
}

// Without a player it counts as playing. Any mode but Play takes the short way through the touch
// handlers, with no UI test and no `Capture`.
bool Shooter::isPlaying() const {
    return !mCurPlayer || mCurPlayer->mode == GameMode::Play;
}

int Shooter::roundNow() const {
    return mCurPlayer ? mCurPlayer->curRound : 0;
}

// Looked up at first need and then kept; while there is none, every call looks again. Callers must
// be ready for null.
TargetManager* Shooter::targetMgr() {
    if (!_targetMgr)
        _targetMgr = TargetManager::Instance();
    return _targetMgr;
}

// An effect of 100 gives 100 * 0.016 = 1.6 times the default speed; `NoEffect` leaves that speed
// as it is.
float Shooter::PullSpeed() const {
    const int effect =
        mCurPlayer ? mCurPlayer->getItemEffectValue(Enum_EffectType::AimingSpeed) : PlayerInfo::NoEffect;
    const float factor = effect == PlayerInfo::NoEffect ? 1 : effect * aimingSpeedUnit;
    return mDefaultDrawSpeed * factor;
}

// A faster pull takes less time: a default draw of 0.8 seconds at a speed of 1.6 takes 0.5.
float Shooter::t_DrawBow() const {
    return mDefaultDrawTime / PullSpeed();
}

void Shooter::setCaptureMove(std::function<void(TouchStatus, ProVec2, ProVec2)> sample) {
    if (aimCtrl)
        aimCtrl->Sample = std::move(sample);
}

// Touch

void Shooter::OnInput(Vec3 pos) {
    // A touch during the field's intro skips it; the skip reports at once.
    if (!Shoot_ResCls::check(loadStatus, Shoot_Res_Status::AttendAnim) && mFm)
        mFm->JumpAttend(engine::callback(this, &Shooter::JumpFieldAttendAnim), CaptureBtn);
    // Tested after the skip, which may just have set the last flag; the same touch then goes on to
    // start the draw.
    if (!VisionOk())
        return;
    // One draw at a time: the arrow of the last one is nocked again only when the rig is made ready.
    const bool mayDraw = _status == Shoot_Status::Idle;
    if (!isPlaying()) {
        if (mayDraw)
            PlayDrawBowAnim(pos);
        return;
    }
    const bool onUI = touchOverUI();
    if (!onUI && mayDraw)
        PlayDrawBowAnim(pos);
    // Reported even when the touch lay on the UI or could not start a draw.
    if (Capture)
        Capture(TouchStatus::TouchBegin, onUI, pos);
}

bool Shooter::touchOverUI() const {
    // Once the bow is drawn, the finger may cross buttons without interrupting the aim.
    if (_status == Shoot_Status::Aiming)
        return false;
    return KilnUtils::IsPointerOverUIObject("miss");
}

void Shooter::PlayDrawBowAnim(Vec3 startPos) {
    _status = Shoot_Status::Drawing;
    _aimStatus = Aiming_Status::None;
    // A value left over from the last draw would let `StartAiming` free the aim before this draw's
    // zoom has ended.
    zoomedIn = false;
    playSoundFx(SoundEnum::SE_READY);
    PlayBowAnimation(Bow_Anim::pull, DrawAnim::Normal);
    if (OnTouchStart)
        OnTouchStart(startPos);
    if (aimCtrl) {
        aimCtrl->BeginTouch();
        aimCtrl->OnPull();
    }
    // The round's collision is on from here; a cancel turns it off, and so does the recording of a
    // tracked shot.
    if (TargetManager* targets = targetMgr())
        targets->roundCollision(roundNow(), true);
    const float drawTime = t_DrawBow();
    // The zoom starts with the draw, at the next pass of the delayed calls.
    invoke("ZoomInCamera", drawTime * 0, [this] { ZoomInCamera(); });
    // `cancelDraw` drops both delayed calls by these names. If a name no longer matched, a
    // cancelled draw would still go on to Aiming.
    invoke("StartAiming", drawTime, [this] { StartAiming(); });
}

void Shooter::ZoomInCamera() {
    if (_aimStatus == Aiming_Status::Aim_Start)
        _aimStatus = Aiming_Status::Aim_ZoomIn;
    stopZoom();
    CorCameraZoom = startRoutine(CameraZoomIn(eyeCamera, t_DrawBowZoomIn));
    VibratorManager::obtain().OnVibrate(zoomVibration);
}

// One handle serves both zooms, and each stops the other through it before starting; otherwise two
// routines would write the field of view in turn.
void Shooter::stopZoom() {
    stopRoutine(CorCameraZoom);
}

engine::Routine Shooter::CameraZoomIn(engine::Ref<engine::Camera> camera, float time) {
    if (!camera)
        co_return;
    constexpr float drawnFov = MagicNum::DRAW_CAMERA_FOV;
    const float curFov = camera->fieldOfView;
    // Only the part of the zoom still to go takes time. Were the full view 60 and the drawn one
    // 40, a start from 50 would take (50 - 40) / (60 - 40), half of `time`. Equal views would
    // divide by zero, so they take none.
    const float duration = original_Fov == drawnFov
                               ? 0
                               : time * engine::clamp01((curFov - drawnFov) / (original_Fov - drawnFov));
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += engine::time::delta();
        const float fov = circularOut(curFov, drawnFov, elapsed / duration);
        if (std::isnan(fov))
            break;
        camera->fieldOfView = fov;
        co_yield engine::nextFrame;
    }
    // The loop may end a little off the mark or on NaN, so the end value is set outright.
    camera->fieldOfView = drawnFov;
    // Free aim waits for both the draw and the zoom, whichever ends last.
    zoomedIn = true;
    BowPulled();
    if (OnAimCancel)
        OnAimCancel(true);
    if (_status == Shoot_Status::Aiming)
        _aimStatus = Aiming_Status::Aim_End;
}

// Called at the end of the zoom and again by `StartAiming`, and works only for the later of the
// two. With a draw of 0.5 seconds and a zoom of 0.3, the zoom's call still finds Drawing and
// returns, and `StartAiming` frees the aim. With the times swapped, `StartAiming` finds `zoomedIn`
// false and the zoom's call does it.
void Shooter::BowPulled() {
    if (_status != Shoot_Status::Aiming)
        return;
    if (aimCtrl)
        aimCtrl->OnAim();
    playSoundFx(SoundEnum::SE_BINGOLINE);
}

void Shooter::StartAiming() {
    _status = Shoot_Status::Aiming;
    // `OnAiming` works only in `Aim_End`, so the magnifier waits for the zoom too.
    _aimStatus = zoomedIn ? Aiming_Status::Aim_End : Aiming_Status::Aim_Start;
    if (FxShootReady && eyeCamera)
        FxShootReady->PlayEff(
            eyeCamera->screenToWorldPoint({mlastTouch.x, mlastTouch.y, MagicNum::ShootReadySpark}), false);
    playSoundFx(SoundEnum::SE_GAUGE);
    PlayBowAnimation(Bow_Anim::shake, DrawAnim::Normal);
    if (zoomedIn)
        BowPulled();
}

void Shooter::OnInputIng(Vec3 pos) {
    if (!VisionOk())
        return;
    if (!isPlaying()) {
        Aiming(pos);
        return;
    }
    if (!touchOverUI())
        Aiming(pos);
    if (Capture)
        Capture(TouchStatus::TouchMove, true, pos);
}

void Shooter::Aiming(Vec3 pos) {
    // The last touch is kept for `StartAiming`, which places the ready spark there. A long enough
    // step from one touch to the next sounds the breath, and `playSoundFx` drops the repeats.
    const Vec3 previous = mlastTouch;
    mlastTouch = pos;
    if (glm::distance(pos, previous) > breathDistance)
        playSoundFx(SoundEnum::SE_READYBREATH);
}

void Shooter::OnAiming(float distanceRadio, Vec3 touchPoint) {
    if (_aimStatus != Aiming_Status::Aim_End || !fDetector || !m_transScopePos)
        return;
    const FingerCover cover =
        fDetector->detect(*m_transScopePos, {touchPoint.x, touchPoint.y}, distanceRadio);
    // -1 stands for no assist; `release` sends the same value to end it.
    float assist = -1;
    bool magnify = false;
    if (cover.cover == CoverCrosshair::FullyCover) {
        // 1 with the finger on the crosshair's centre, 0 at the scaled radius, negative beyond it.
        // At a quarter of that radius 0.75 + 0.5 is capped to 1, at three quarters 0.25 + 0.5
        // gives 0.75, and beyond it the floor of 0.5 is used.
        const float nearness =
            1 - cover.distance / (MagicNum::Finger_AimCenter_Distance * MagicNum::CrossHair_Radius);
        assist = std::min(nearness < 0 ? assistFloor : std::min(nearness, 1.0f) + assistFloor, 1.0f);
        if (OnAssistantPos)
            OnAssistantPos(*m_transScopePos);
        // Turned anew at each report, because the crosshair moves with the aim.
        if (subEyeCamera)
            subEyeCamera->node().lookAt(m_transScopePos->position());
        magnify = true;
    }
    if (OnAssistant)
        OnAssistant(assist);
    setMagnifier(magnify);
}

void Shooter::setMagnifier(bool on) {
    magnifierOn = on;
    // `OnAiming` asks for this at every report, so the camera is touched only when the state
    // changes.
    if (subEyeCamera && subEyeCamera->isEnabled() != on)
        subEyeCamera->setEnabled(on);
}

MoveEndStatus Shooter::OnInputEnd(Vec3 pos) {
    if (!VisionOk())
        return MoveEndStatus::None;
    if (!isPlaying())
        return CancelDrawBowAnim();
    // A lift over one of `uiTags` does not loose. It returns before `Capture`; the cancel button
    // is reported in its place.
    if (const auto tag = KilnUtils::IsTouchTaggedUI(uiTags)) {
        UICancelAiming();
        if (*tag == "Shop" && OnShop)
            OnShop();
        return MoveEndStatus::Canceling;
    }
    // Asked before the draw is ended, because `touchOverUI` goes by `_status`, which the next call
    // changes.
    const bool onUI = touchOverUI();
    const MoveEndStatus result = CancelDrawBowAnim();
    if (Capture)
        Capture(TouchStatus::TouchEnd, onUI, pos);
    return result;
}

MoveEndStatus Shooter::CancelDrawBowAnim() {
    if (crosshairCtrl)
        crosshairCtrl->PlayAnim(Bow_Anim::idle, 1);
    switch (_status) {
    // Aiming begins when the draw time is over, even if the zoom still runs, so a lift looses from
    // then on.
    case Shoot_Status::Aiming: release(); return MoveEndStatus::Loosing;
    case Shoot_Status::Drawing: cancelDraw(); return MoveEndStatus::Canceling;
    default: return MoveEndStatus::None;
    }
}

void Shooter::release() {
    // In this status `OnInput` starts no new draw; only `PlayerOnReady` leads back to Idle.
    _status = Shoot_Status::Loosing;
    _aimStatus = Aiming_Status::None;
    setMagnifier(false);
    if (OnAssistant)
        OnAssistant(-1);
    if (fDetector)
        fDetector->polygon().Reset();
    stopSoundFx(SoundEnum::SE_READYBREATH);
    stopSoundFx(SoundEnum::SE_BINGOLINE);
    // The finger must stop turning the aim before `aimNow` reads where it points.
    if (aimCtrl)
        aimCtrl->EndTouch();
    if (IsTrack)
        shootTracked();
    else
        shootBallistic();
    // Stays off until `lookAtTarget` finds that the flight is not watched, or else until
    // `PlayerOnReady`. The bow's routine waits at least a frame before `lookAtTarget`, so this
    // line cannot undo what is set there.
    DragProcessor::IsActivated = false;
}

void Shooter::cancelDraw() {
    if (TargetManager* targets = targetMgr())
        targets->roundCollision(roundNow(), false);
    _status = Shoot_Status::Idle;
    PlayBowAnimation(Bow_Anim::idle, DrawAnim::Normal);
    _aimStatus = Aiming_Status::None;
    playSoundFx(SoundEnum::SE_RESET);
    cancelInvoke("ZoomInCamera");
    cancelInvoke("StartAiming");
    PlayerOnReady();
    OnReset();
}

void Shooter::UICancelAiming() {
    if (_status == Shoot_Status::Aiming) {
        PlayerOnReady();
        OnReset();
        if (aimCtrl)
            aimCtrl->EndTouch();
        playSoundFx(SoundEnum::SE_RESET);
        if (TargetManager* targets = targetMgr())
            targets->roundCollision(roundNow(), false);
    }
    // Reported whether or not there was an aim to cancel.
    if (CaptureBtn)
        CaptureBtn(ProBtnEnum::BTN_CANCEL);
}

// The shot

ShotAim Shooter::aimNow() const {
    // Gathers what the shot depends on at the moment of release, so that later movement does not
    // change a shot that is still being worked out. A missing part leaves its field as `ShotAim`
    // starts it.
    ShotAim aim;
    if (m_transScopePos)
        aim.aimNode = m_transScopePos->position();
    if (eyeCamera)
        aim.eye = eyeCamera->node().position();
    if (Go_Arrow)
        aim.nock = Go_Arrow->position();
    // The bow sets the range; the shooter's own limit serves while there is no bow.
    aim.range = bowCtrl ? bowCtrl->MAX_DISTANCE : Max_Target_Distance;
    aim.wind = WindManager::Instance().realWind();
    aim.power = mCurPlayer ? mCurPlayer->getItemEffectValue(Enum_EffectType::Power) : PlayerInfo::NoEffect;
    aim.fastPace = IsFastPace;
    aim.bezierMinY = bezierMinY;
    aim.round = roundNow();
    return aim;
}

void Shooter::shootTracked() {
    if (OnAimCancel)
        OnAimCancel(false);
    TargetManager* targets = targetMgr();
    ShooterShot::TrackedSteps steps;
    // The speed factor has to reach the player before `lookAtTarget` runs, which reads it back to
    // get the arrow's velocity.
    steps.planned = engine::callback(this, [](Shooter& self, const PlannedShot& planned) {
        if (self.mCurPlayer)
            self.mCurPlayer->arrowSpeedFactor = planned.arrowSpeedFactor;
    });
    steps.loose = engine::callback(this, &Shooter::loose);
    // Makes the shot the player's current one and ends the collision that the draw turned on.
    steps.recorded = engine::callback(this, [](Shooter& self, std::shared_ptr<ShootData> data) {
        if (self.mCurPlayer)
            self.mCurPlayer->setCurShoot(std::move(data));
        if (TargetManager* round = self.targetMgr())
            round->roundCollision(self.roundNow(), false);
    });
    // Undoes both holds made in `loose`: the round's animation and the treasure.
    if (IsResumeWhenHit)
        steps.resume = engine::callback(this, [](Shooter& self) {
            if (TargetManager* round = self.targetMgr())
                round->ResumeRoundAnim(self.roundNow());
            if (RoundExtras::holdTreasure)
                RoundExtras::holdTreasure(false);
        });
    // With no manager an empty round takes its place, so the shot has something to ask in either
    // case.
    std::shared_ptr<ShotTargets> round =
        targets ? std::shared_ptr<ShotTargets>(std::make_shared<RoundTargets>(*targets))
                : std::make_shared<NoTargets>();
    startRoutine(shot.Shoot(aimNow(), std::move(round), std::move(steps)));
}

void Shooter::shootBallistic() {
    if (OnAimCancel)
        OnAimCancel(false);
    // Worked out in a single call, so the player has the whole shot before `loose`; the tracked
    // way reports through its steps instead.
    const PlannedShot planned = shot.ParabolicShoot(aimNow());
    if (mCurPlayer) {
        mCurPlayer->arrowSpeedFactor = planned.arrowSpeedFactor;
        mCurPlayer->setCurShoot(planned.data);
    }
    loose(planned.data);
    // No later step reports back on this path, so the holds made by `loose` are lifted in the same
    // call.
    if (IsResumeWhenHit) {
        if (TargetManager* targets = targetMgr())
            targets->ResumeRoundAnim(roundNow());
        if (RoundExtras::holdTreasure)
            RoundExtras::holdTreasure(false);
    }
}

void Shooter::loose(std::shared_ptr<ShootData> data) {
    startRoutine(BowShootAnim(data));
    // The round's animation and the treasure are held from the loose on; the `IsResumeWhenHit`
    // paths let them go.
    if (TargetManager* targets = targetMgr())
        targets->PauseRoundAnim(roundNow());
    if (RoundExtras::holdTreasure)
        RoundExtras::holdTreasure(true);
}

// `data` is taken by value so that the routine owns a share of the shot across its waits, after
// the caller has returned.
engine::Routine Shooter::BowShootAnim(std::shared_ptr<ShootData> data) {
    PlayBowAnimation(Bow_Anim::shoot, DrawAnim::Normal);
    playShootSound();
    // The shoot animation runs for this frame and `BOW_LOOSE_FRAME` more before the arrow leaves
    // the bow.
    co_yield engine::nextFrame;
    co_yield engine::Frames{MagicNum::BOW_LOOSE_FRAME};
    lookAtTarget(data);
}

void Shooter::playShootSound() {
    static constexpr std::array shots{SoundEnum::SE_SHOOT1, SoundEnum::SE_SHOOT2, SoundEnum::SE_SHOOT3};
    if (soundMgr)
        soundMgr->PlaySoundfx(engine::random::pick(shots));
}

void Shooter::lookAtTarget(std::shared_ptr<ShootData> data) {
    // The answer is kept because `OnReset` reads it later to choose between an eased and an
    // immediate return.
    matchend = OnShootEnd ? OnShootEnd() : false;
    const bool watchFlight = IsTrack || matchend;
    if (watchFlight) {
        // The tracking camera takes over from the eye and the arm, starting from the view without
        // zoom.
        showEye(false);
        if (camTrack && camTrack->curCamera()) {
            camTrack->curCamera()->setEnabled(true);
            camTrack->curCamera()->fieldOfView = original_Fov;
        }
    } else {
        // `_status` is still Loosing, so a new draw has to wait for `PlayerOnReady` all the same.
        DragProcessor::IsActivated = true;
    }
    // Gives the arrow its target and end point before `Shoot` sends it off.
    SetFinalTarget();

    ArrowObject* arrow = bowCtrl ? bowCtrl->arrowObj.get() : nullptr;
    TargetManager* targets = targetMgr();
    // If one of the four is missing no arrow flies, but the pose and the view below are still
    // restored.
    if (arrow && targets && camTrack && mCurPlayer) {
        const int power = mCurPlayer->getItemEffectValue(Enum_EffectType::Power);
        const float speed = ShooterShot::arrowVelocity(mCurPlayer->arrowSpeedFactor, power);
        nockArrow(false);
        arrow->arrowFx = arrowFxMgr.get();
        arrow->mCam = camTrack;
        arrow->playArrowFlight();
        flight = std::make_shared<ShooterFlight>(*this);
        flight->shot = data;
        arrow->Shoot(data, speed, IsTrack, flight);
        engine::Node& head = arrow->head();
        // The trail looks at the point opposite the offset: the shot's landing point.
        arrowFxMgr->playArrowFx(ArrowState::fly, head, -data->fireDestPos);
        camTrack->OnTrackEx(*data, head, *targets);
    }
    // Counted from here, not from the arrow's landing.
    invoke("restoreAnim", restoreDelay, [this] { Anim_OnIdle(); });
    // Not watched means neither tracked nor the end of the match, so `OnReset` takes its eased way
    // and the eye, still on screen, zooms out.
    if (!watchFlight)
        OnReset();
}

void Shooter::showEye(bool on) {
    for (engine::Camera* camera : {eyeCamera.get(), armCamera.get()})
        if (camera)
            camera->setEnabled(on);
}

void Shooter::SetFinalTarget() {
    const ShootResult* last = mCurPlayer ? mCurPlayer->getFinalShoot() : nullptr;
    ArrowObject* arrow = bowCtrl ? bowCtrl->arrowObj.get() : nullptr;
    TargetManager* targets = targetMgr();
    if (!last || !arrow || !targets)
        return;
    // The result names its target by id alone, so the object is looked up in the current round.
    arrow->final_to = targets->FindObject(roundNow(), last->id);
    arrow->targetPos = last->hitRealPos;
}

// Ready, reset and zoom-out

void Shooter::PlayerOnReady() {
    DragProcessor::IsActivated = true;
    showEye(true);
    if (camTrack)
        camTrack->OnReset();
    // Whatever the last shot did to it, the arrow returns to its parent's origin and display
    // angles before it is nocked.
    if (Go_Arrow) {
        Go_Arrow->setActive(true);
        Go_Arrow->setLocalPosition({});
        Go_Arrow->setLocalEulerAngles(ArrowObject::DISPLAY_ROT);
        nockArrow(true);
    }
    // Only in Idle can `OnInput` start a draw and `switchHand` change the hand.
    _status = Shoot_Status::Idle;
    PlayBowAnimation(Bow_Anim::idle, DrawAnim::Normal);
    _aimStatus = Aiming_Status::None;
    // These two must be stopped before the list is cleared, since `stopSoundFx` finds a sound only
    // through its entry.
    stopSoundFx(SoundEnum::SE_READYBREATH);
    stopSoundFx(SoundEnum::SE_BINGOLINE);
    // The rest play out; they are only forgotten.
    trackDic.clear();
    if (FxShootReady)
        FxShootReady->StopEff();
    if (VisionOk() && bowCtrl && bowCtrl->arrowObj)
        bowCtrl->arrowObj->ReadyOnAnimation();
}

void Shooter::OnReset() {
    if (OnAimCancel)
        OnAimCancel(false);
    // The zoom-out turns the body and the aim back itself, so the aim controller's own reset is
    // called only on the immediate way below.
    if (!IsTrack && !matchend) {
        ZoomOutCamera();
        return;
    }
    stopZoom();
    if (aimCtrl)
        aimCtrl->OnReset();
    if (eyeCamera) {
        eyeCamera->fieldOfView = original_Fov;
        eyeCamera->node().setLocalEulerAngles({});
    }
}

void Shooter::ZoomOutCamera() {
    stopZoom();
    CorCameraZoom = startRoutine(CameraZoomOut(eyeCamera, t_DrawBowZoomOut));
}

engine::Routine Shooter::CameraZoomOut(engine::Ref<engine::Camera> camera, float time) {
    if (!camera)
        co_return;
    constexpr float drawnFov = MagicNum::DRAW_CAMERA_FOV;
    const Vec3 bodyFrom = signedPitchYaw(node().localEulerAngles());
    const Vec3 aimFrom = aimCtrl ? signedPitchYaw(aimCtrl->node().localEulerAngles()) : Vec3();
    const float curFov = camera->fieldOfView;
    // The zoom-in's rule the other way round: a view halfway between the two takes half of `time`
    // to return.
    const float duration = original_Fov == drawnFov
                               ? 0
                               : time * engine::clamp01((curFov - original_Fov) / (drawnFov - original_Fov));
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += engine::time::delta();
        const float t = elapsed / duration;
        const float fov = circularOut(curFov, original_Fov, t);
        if (std::isnan(fov))
            break;
        camera->fieldOfView = fov;
        // The angles move evenly with time while the view eases out. The clamp holds them at their
        // end when the last frame carries `t` past 1.
        node().setLocalEulerAngles(engine::lerpClamped(bodyFrom, MagicNum::ShooterInitAngle, t));
        // An aim controller that shares the body's node leaves the body to its own reset.
        if (aimCtrl && &aimCtrl->node() != &node())
            aimCtrl->node().setLocalEulerAngles(engine::lerpClamped(aimFrom, Vec3(), t));
        co_yield engine::nextFrame;
    }
    camera->fieldOfView = original_Fov;
    camera->node().setLocalEulerAngles({});
}

// Sound

void Shooter::playSoundFx(SoundEnum se, bool loop) {
    // A sound still listed is not started again, so callers may ask as often as they like.
    if (trackDic.contains(se) || !soundMgr)
        return;
    const float length = soundMgr->getSoundTime(static_cast<int>(se));
    if (length <= 0)
        return;
    engine::tween::delayedCall(node(), length, engine::callback(this, [se](Shooter& self) {
                                   // A stop or a reset may have removed the entry before the time
                                   // is up; then there is nothing left to do.
                                   const auto playing = self.trackDic.find(se);
                                   if (playing == self.trackDic.end())
                                       return;
                                   if (playing->second >= 0)
                                       self.soundMgr->Stop(playing->second);
                                   self.trackDic.erase(playing);
                               }));
    trackDic[se] = soundMgr->PlaySoundfx(se, loop);
}

void Shooter::stopSoundFx(SoundEnum se) {
    const auto playing = trackDic.find(se);
    if (playing == trackDic.end())
        return;
    if (soundMgr && playing->second >= 0)
        soundMgr->Stop(playing->second);
    trackDic.erase(playing);
}

void Shooter::playSoundRandom(SoundEnum se, bool loop) {
    if (trackDic.contains(se) || !soundMgr)
        return;
    const float length = soundMgr->getSoundTime(static_cast<int>(se));
    if (length <= 0)
        return;
    invoke("stopSoundRandom", length + engine::random::range(randomStopMin, randomStopMax),
           [this] { stopSoundRandom(); });
    trackDic[se] = soundMgr->PlaySoundfx(se, loop);
}

void Shooter::stopSoundRandom() {
    stopSoundFx(SoundEnum::SE_BINGOLINE);
}

// Animation and hand

void Shooter::PlayBowAnimation(Bow_Anim state, DrawAnim howto) {
    // The enum's values index the table, so the two must keep the same order.
    const BOW_ANI_META& meta = BOW_ANI[static_cast<int>(state)];
    const float speed = howto == DrawAnim::Reversely ? -meta.sp : meta.sp;
    for (engine::Animation* animation : {m_animBow.get(), m_animArm.get()}) {
        // `awake` already asks for the idle pose, when the bow and the arm may not have loaded.
        if (!animation)
            continue;
        KilnAnimUtility::SetSpeed(animation, meta.n, speed);
        animation->crossFade(meta.n);
    }
    if (crosshairCtrl)
        crosshairCtrl->PlayAnim(state, meta.sp);
}

void Shooter::switchHand(Hand hand) {
    // A change during a draw or a shot would mirror the rig in the middle of it.
    if (_status != Shoot_Status::Idle)
        return;
    if (mCurPlayer)
        mCurPlayer->curHand = hand;
    HandLike(hand);
}

void Shooter::HandLike(Hand hand) {
    if (fDetector)
        fDetector->polygon().OnHandLikeChanged(hand);
    const bool left = hand == Hand::LeftHand;
    // The mirror is in the scale alone: either hand faces the field's way, which is where the aim's
    // limits, its reset and the zoom-out bring the body back to.
    node().setLocalScale(left ? Vec3(-1, 1, 1) : Vec3(1));
    node().setLocalEulerAngles(MagicNum::ShooterInitAngle);
    // Worked out last because it uses the rotation set just above.
    MagicNum::BulletHitPos = node().localPosition() + node().rotation() * MagicNum::BulletHitOffset;
}

// Readiness

void Shooter::Set_Load_Status(Shoot_Res_Status curStatus) {
    loadStatus = Shoot_ResCls::set(loadStatus, curStatus);
    // Tests the new flag and not the gathered ones, so a part that loads after the intro does not
    // move the start time.
    if (Shoot_ResCls::check(curStatus, Shoot_Res_Status::AttendAnim) && mCurPlayer)
        mCurPlayer->startTime = engine::time::now();
    if (Shoot_ResCls::check(loadStatus,
                            Shoot_ResCls::set(Shoot_Res_Status::Arm_Loaded, Shoot_Res_Status::Bow_Loaded))) {
        // The speeds come first, since `PlayBowAnimation` reads them from the table.
        prepareAnimationSpeeds();
        PlayBowAnimation(Bow_Anim::idle, DrawAnim::Normal);
    }
    if (VisionOk()) {
        wireAim();
        DragProcessor::IsWatchMode = !isPlaying();
    }
}

void Shooter::Clear_Load_Status(Shoot_Res_Status curStatus) {
    loadStatus = Shoot_ResCls::clear(loadStatus, curStatus);
}

void Shooter::JumpFieldAttendAnim(Shoot_Res_Status curStatus) {
    // The match starts from the full view, wherever the intro was cut short.
    if (eyeCamera)
        eyeCamera->fieldOfView = original_Fov;
    Set_Load_Status(curStatus);
}

void Shooter::prepareAnimationSpeeds() {
    BOW_ANI[static_cast<int>(Bow_Anim::idle)].sp = idleSpeedLoaded;
    // `t_DrawBow` divides by the same speed, which keeps the pull animation in step with the delay
    // before `StartAiming`.
    BOW_ANI[static_cast<int>(Bow_Anim::pull)].sp = PullSpeed();
    // The drawn pose holds at the end of the pull.
    const std::string& pull = BOW_ANI[static_cast<int>(Bow_Anim::pull)].n;
    KilnAnimUtility::SetWrapMode(m_animArm.get(), pull, engine::WrapMode::ClampForever);
    KilnAnimUtility::SetWrapMode(m_animBow.get(), pull, engine::WrapMode::ClampForever);
}

void Shooter::wireAim() {
    if (!aimCtrl)
        return;
    AimController& aim = *aimCtrl;
    if (eyeCamera)
        aim.eye = eyeCamera->node();
    // The function holds the player weakly, so the aim controller does not keep the player alive;
    // once the player is gone the answer is the right hand.
    if (!aim.curHandLike && mCurPlayer)
        aim.curHandLike = [player = std::weak_ptr(mCurPlayer)] {
            const auto held = player.lock();
            return held ? held->curHand : Hand::RightHand;
        };
    aim.scope = m_transScopePos;
    // A plain pointer that owns nothing: it must not be used after the player is gone.
    aim.curPlayer = mCurPlayer.get();
    // Asks at each call, so the list follows the current round; without a manager it is empty.
    aim.roundTargets = engine::callback(this, [](Shooter& self) {
        TargetManager* targets = self.targetMgr();
        return targets ? targets->foundRealTarget(self.roundNow()) : std::vector<TargetObject*>();
    });
}
