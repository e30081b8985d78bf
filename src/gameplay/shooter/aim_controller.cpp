/*
 * Turns the finger's drag into the rotation of the aim node and, past the aim's own limits, of the
 * shooter's body. While a touch is open, `update` runs one of three methods, which read the
 * finger, look for targets and write the new angles. Two of them add a velocity to `lastRotation`
 * and let `CheckRotRange` share the angle between aim and body; the third follows the finger
 * directly and smooths the eye and the arm. `BeginTouch` has to come first, since it loads the
 * angles that the methods build on. `fixedUpdate` sends the resulting angles out as samples, and
 * `followSample` applies such a sample again.
 */
#include "gameplay/shooter/aim_controller.h"

#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/assets/fields.h"
#include "engine/host/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "framework/geometry/math3d.h"
#include "framework/input/input_helper.h"
#include "gameplay/magic_num.h"
#include "gameplay/match/player_info.h"
#include "gameplay/match/shoot_fps.h"
#include "targets/target_object.h"

#include <cmath>

namespace {

using engine::Vec2;
using engine::Vec3;

/// The drags are tuned on a screen 1080 pixels wide.
constexpr float referenceWidth = 1080;
/// Degrees a frame for each pixel of the finger's offset, with the New method.
constexpr float newMethodGain = 0.000625f;
/// Degrees for each pixel the finger moves, with the Quendix method.
constexpr float quendixGain = 0.03f;
/// How quickly the Quendix method's eye and arm catch up with the finger.
constexpr float quendixCameraRate = 65 * 0.5f;
constexpr float quendixArmRate = 85 * 0.5f;
/// How much the damping curve adds to the gain while the bow is drawn.
constexpr float drawCurveWeight = 0.2f;
/// How far beyond a target's centre the head test looks.
constexpr float headRayReach = 5;

/// An angle as the shorter way round, in (-180, 180].
float wrapAngle(float degrees) {
    // `fmod` keeps the sign and leaves less than one full turn, so a single correction is enough:
    // 270 becomes -90, and -180 becomes 180.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180)
        degrees -= 360;
    else if (degrees <= -180)
        degrees += 360;
    return degrees;
}

/// The first finger's move in this frame, in pixels; none without a finger.
std::optional<Vec2> fingerDelta() {
    const auto touches = engine::input::touches();
    if (touches.empty())
        return std::nullopt;
    return touches.front().delta;
}

// Makes a drag across the same share of the screen turn the aim equally: on a screen 540 pixels
// wide, each pixel counts twice.
float screenScale() {
    return referenceWidth / static_cast<float>(engine::screen::width());
}

/// Past a limit the aim gives way, by what it went beyond.
float excessBeyond(float value, float min, float max) {
    // The result keeps its sign, so it can be added to the body's angle: with limits of -10 and
    // 10, 13 gives 3 and -12 gives -2.
    if (value < min)
        return value - min;
    if (value > max)
        return value - max;
    return 0;
}

} // namespace

void AimController::describe(engine::Fields& fields) {
    fields("m_aimTrans", m_aimTrans)("m_parentTrans", m_parentTrans)("m_3dCamera", m_3dCamera)("curve",
                                                                                               curve);
}

// The values set here stand when there is no default parameter row; `readConfig` runs last so that
// a row overrides them.
void AimController::start() {
    m_touchTimeMul = 0.8f;
    m_fFatigueCheckTime = 1;
    m_state = State::END_TOUCH;
    axisRevVelocity = Vec3(1);
    if (const auto* proxy = Proxy<AimParamProxy>())
        if (const auto* row = proxy->defaultParam())
            readConfig(*row);
}

void AimController::readConfig(const QV::Data::AimConfigData& row) {
    xRotValue = row.xRotValue;
    yRotValue = row.yRotValue;
    m_touchTimeMul = row.touchTimeMul;
    Resistance_Time = row.Resistance_Time;
    Max_Acceleration = row.Acceleration;
    Max_Velocity = row.Velocity;
    Touch_Simu_Mode = row.Branch;
    Qdx_Factor = row.Qdx_Factor;
    OnHeadTip = row.HeadTip == 1;
    BeginDrawMoveFactor_X = row.DrawMoveFactor_X;
    BeginDrawMoveFactor_Y = row.DrawMoveFactor_Y;
    m_fFatigueCheckTime = row.fatigueApplyIntervalTime;
    // In each pair x is the minimum and y the maximum. They bound the body's offset from its
    // initial pose, or, with the Quendix method, the aim's angles themselves.
    m_ClampAngleX = {row.ctrl1RotXMin, row.ctrl1RotXMax};
    m_ClampAngleY = {row.ctrl1RotYMin, row.ctrl1RotYMax};
}

// The aim node's own range, in degrees. What goes past it is handed to the body, and each minimum
// must not exceed its maximum, because the values go to `std::clamp`.
void AimController::Init(float min_x_rot, float max_x_rot, float min_y_rot, float max_y_rot) {
    m_min_x_rot_value = min_x_rot;
    m_max_x_rot_value = max_x_rot;
    m_min_y_rot_value = min_y_rot;
    m_max_y_rot_value = max_y_rot;
}

void AimController::BeginTouch() {
    isTouchDragStart = true;
    touchStartPoz = engine::input::pointer();
    m_state = State::BEGIN_TOUCH;
    // Starting from no head lets a head that is already in the aim be reported again for this
    // touch.
    Hit_Satus = AimState::No_Head;
    const Vec3 aim = m_aimTrans ? m_aimTrans->localEulerAngles() : Vec3();
    // All three angles start at the node's present pose, so the aim does not jump at the first
    // move. Clearing the velocity keeps the last drag from carrying on into this one.
    lastRotation = mCameraRotation = mArmRotation = aim;
    velocity = {};
}

void AimController::EndTouch() {
    // Holds the samples back in the next touch until its first frame has turned the aim.
    recordReady = false;
    isTouchDragStart = false;
    m_state = State::END_TOUCH;
    touchStartPoz = {};
}

void AimController::OnPull() {
    maParam = AimParamState::BEGIN_AIM;
    bein_aim_time = engine::time::now();
    axisRevVelocity.x = BeginDrawMoveFactor_X;
    axisRevVelocity.y = BeginDrawMoveFactor_Y;
}

// Leaving `BEGIN_AIM` also stops `update` from writing the draw gain over these factors.
void AimController::OnAim() {
    maParam = AimParamState::FREE_AIM;
    axisRevVelocity.x = 1;
    axisRevVelocity.y = 1;
}

void AimController::OnReset() {
    velocity = {};
    if (m_aimTrans)
        m_aimTrans->setLocalEulerAngles({});
    if (m_parentTrans)
        m_parentTrans->setLocalEulerAngles(MagicNum::ShooterInitAngle);
}

void AimController::update() {
    ShootFps::Instance().Update();
    if (m_state != State::BEGIN_TOUCH)
        return;
    switch (AimMethod) {
    case AimMethods::Original: UpdateTouch(bSwitch); break;
    case AimMethods::New: UpdateTouch_New(bSwitch); break;
    case AimMethods::Quendix: UpdateTouch_Qdx(bSwitch); break;
    }
    // Flips on each frame of a touch, so that the projection search and the head test take turns
    // instead of both casting rays in the same frame.
    bSwitch = !bSwitch;
    if (maParam == AimParamState::BEGIN_AIM) {
        // Set after the touch method has run, so it counts from the next frame. With a factor of
        // 0.5 and a curve value of 1, the gain is 0.7.
        const float gain =
            BeginDrawMoveFactor_Y + curve.evaluate(engine::time::now() - bein_aim_time) * drawCurveWeight;
        axisRevVelocity = {gain, gain, 0};
    }
}

// Samples follow the fixed step, not the frame rate; steps that fall between two frames send the
// same angles again.
void AimController::fixedUpdate() {
    if (m_state == State::BEGIN_TOUCH && recordReady)
        recordSample();
}

void AimController::recordSample() {
    if (Sample)
        Sample(TouchStatus::TouchMove, {lastRotation.x, lastRotation.y}, {forRecord.x, forRecord.y});
}

// With `skipProj` set, the frame does the projection search and leaves out the head test; without
// it, the other way round.
void AimController::detectTargets(bool skipProj) {
    if (skipProj) {
        const TargetPlan_Projection& nearest = findMiniProjection(true);
        // The distance in target radii: 0.3 from the centre of a target of radius 0.6 gives 0.5.
        // With no target the ratio is the largest float, so it reads as far away.
        const float ratio = nearest.nearTarObj ? nearest.min_distance / TargetObject::radius
                                               : std::numeric_limits<float>::max();
        if (OnDetect)
            OnDetect(ratio, InputHelper::TouchPos());
        return;
    }
    if (!OnHeadTip)
        return;
    // Only a change is reported: one call as the aim comes onto a head and one as it leaves,
    // however many frames lie between.
    const bool onHead = hitTargetHead();
    if (onHead && Hit_Satus == AimState::No_Head) {
        if (OnHeadShot)
            OnHeadShot(true);
        Hit_Satus = AimState::On_Head;
    } else if (!onHead && Hit_Satus == AimState::On_Head) {
        if (OnHeadShot)
            OnHeadShot(false);
        Hit_Satus = AimState::No_Head;
    }
}

void AimController::UpdateTouch(bool skipProj) {
    const std::optional<Vec2> d = fingerDelta();
    if (!d)
        return;
    detectTargets(skipProj);
    const float k = InputHelper::TouchDeltaRev() * m_touchTimeMul;
    // A frame longer than the resistance time stops the aim rather than turning it back.
    const float decay = Resistance_Time > 0 ? 1 - engine::time::delta() / Resistance_Time : 0;
    // A frame of 0.02 s with a resistance time of 0.1 s keeps 0.8 of the velocity. With no
    // resistance time nothing is kept, and only this frame's push turns the aim.
    velocity *= std::max(decay, 0.0f);
    Vec2 push =
        Vec2(-d->y * xRotValue * axisRevVelocity.y, d->x * yRotValue * axisRevVelocity.x) * k * screenScale();
    // The push is capped before it is added and the sum again after it. Both caps work on the
    // length, so a diagonal drag is no faster than a straight one.
    push = engine::clampLength(push, Max_Acceleration);
    const Vec2 turning = engine::clampLength(Vec2(velocity) + push, Max_Velocity);
    velocity.x = turning.x;
    velocity.y = turning.y;
    turnAim(curHandLike ? curHandLike() : Hand::RightHand);
}

// The velocity adds up the finger's moves and does not decay, so it works like a stick: a finger
// held away from its starting point keeps the aim turning, and moving back slows it. At a gain of
// 1 on the reference width, an offset of 100 pixels turns 0.0625 degrees a frame.
void AimController::UpdateTouch_New(bool skipProj) {
    const std::optional<Vec2> d = fingerDelta();
    if (!d)
        return;
    detectTargets(skipProj);
    const float a = newMethodGain * screenScale();
    velocity.x += axisRevVelocity.x * -d->y * a;
    velocity.y += axisRevVelocity.y * d->x * a;
    turnAim(curHandLike ? curHandLike() : Hand::RightHand);
}

void AimController::turnAim(Hand hand) {
    lastRotation.x += velocity.x;
    // The left hand mirrors the yaw here, while `velocity` itself stays in the finger's direction.
    lastRotation.y += hand == Hand::RightHand ? velocity.y : -velocity.y;
    lastRotation.z += velocity.z;
    CheckRotRange(hand);
    if (m_aimTrans)
        m_aimTrans->setLocalEulerAngles(lastRotation);
    recordReady = true;
}

// The finger's move sets the angle directly, with no velocity and without turning the body: 100
// pixels on the reference width are 3 degrees.
void AimController::UpdateTouch_Qdx(bool skipProj) {
    const std::optional<Vec2> d = fingerDelta();
    if (!d)
        return;
    detectTargets(skipProj);
    const float a = quendixGain * screenScale();
    float y = lastRotation.y + d->x * a;
    float x = lastRotation.x - d->y * a;
    // The smoothed angles move with the wrap, so that they never sweep the long way round.
    const auto wrap = [](float& angle, float& camera, float& arm) {
        // An angle of 190 with the camera at 185 becomes -170 and -175, so the gap of 5 stays as
        // it was.
        const float shift = angle > 180 ? -360.0f : angle < -180 ? 360.0f : 0.0f;
        angle += shift;
        camera += shift;
        arm += shift;
    };
    wrap(x, mCameraRotation.x, mArmRotation.x);
    wrap(y, mCameraRotation.y, mArmRotation.y);
    // Clamped after the wrap, because the limits are signed angles.
    lastRotation.x = std::clamp(x, m_ClampAngleX.x, m_ClampAngleX.y);
    lastRotation.y = std::clamp(y, m_ClampAngleY.x, m_ClampAngleY.y);
    const float dt = engine::time::delta();
    // The eye trails the arm: with `mSmoothTime` at 1, a frame of 0.02 s closes 0.65 of the eye's
    // gap and 0.85 of the arm's.
    mCameraRotation =
        engine::lerpClamped(mCameraRotation, lastRotation, dt * mSmoothTime * quendixCameraRate);
    mArmRotation = engine::lerpClamped(mArmRotation, lastRotation, dt * mSmoothTime * quendixArmRate);
    if (m_3dCamera)
        m_3dCamera->node().setLocalEulerAngles(mCameraRotation);
    if (m_aimTrans)
        m_aimTrans->setLocalEulerAngles(mArmRotation);
    recordReady = true;
}

// Splits the angle between aim and body. With an upper yaw limit of 10 and the aim at 13, the body
// turns by 3, or by -3 for the left hand, and the aim goes back to 10. Without a body no limit is
// applied.
void AimController::CheckRotRange(Hand handLike) {
    if (!m_parentTrans)
        return;
    engine::Node& body = *m_parentTrans;
    const Vec3 init = MagicNum::ShooterInitAngle;
    const Vec3 pose = body.localEulerAngles();
    // The limits are signed, so an angle read from the node as 350 has to count as -10.
    lastRotation.x = engine::signedAngle(lastRotation.x);
    lastRotation.y = engine::signedAngle(lastRotation.y);

    const float handSign = handLike == Hand::RightHand ? 1.0f : -1.0f;
    float yaw = wrapAngle(pose.y - init.y) +
                handSign * excessBeyond(lastRotation.y, m_min_y_rot_value, m_max_y_rot_value);
    float pitch =
        wrapAngle(pose.x - init.x) + excessBeyond(lastRotation.x, m_min_x_rot_value, m_max_x_rot_value);

    // Soft stops: at the body's limits the aim may only slow into them.
    const float softCap = Max_Velocity / 2;
    // Only motion towards the limit is capped: with a `Max_Velocity` of 4, -3 becomes -2. The
    // velocity has already been added for this frame, so the cap shows in the next one.
    if (pitch <= m_ClampAngleX.x)
        velocity.x = std::max(velocity.x, -softCap);
    if (pitch >= m_ClampAngleX.y)
        velocity.x = std::min(velocity.x, softCap);
    if (yaw <= m_ClampAngleY.x)
        velocity.y = std::max(velocity.y, -softCap);
    if (yaw >= m_ClampAngleY.y)
        velocity.y = std::min(velocity.y, softCap);

    pitch = std::clamp(pitch, m_ClampAngleX.x, m_ClampAngleX.y);
    yaw = std::clamp(yaw, m_ClampAngleY.x, m_ClampAngleY.y);
    turnBody(pitch, yaw);
    // This has to follow the excess computed above; clamping earlier would leave nothing to pass
    // on to the body.
    lastRotation.x = std::clamp(lastRotation.x, m_min_x_rot_value, m_max_x_rot_value);
    lastRotation.y = std::clamp(lastRotation.y, m_min_y_rot_value, m_max_y_rot_value);
}

// Takes offsets from the initial pose, not absolute angles, and leaves the body's roll alone.
void AimController::turnBody(float pitch, float yaw) {
    if (!m_parentTrans)
        return;
    engine::Node& body = *m_parentTrans;
    const Vec3 init = MagicNum::ShooterInitAngle;
    const Vec3 pose = body.localEulerAngles();
    // The eye turns with the body wherever it hangs in the scene.
    engine::Node* cameraNode = m_3dCamera ? &m_3dCamera->node() : nullptr;
    // Remembered so that the camera can go back under the same parent; keeping the world pose on
    // both moves means that only the body's turn changes its view.
    engine::Node* cameraParent = cameraNode ? cameraNode->parent() : nullptr;
    if (cameraNode)
        cameraNode->setParent(&body, engine::Keep::WorldPose);
    body.setLocalEulerAngles({pitch + init.x, yaw + init.y, pose.z});
    if (cameraNode)
        cameraNode->setParent(cameraParent, engine::Keep::WorldPose);
    forRecord = {pitch, yaw, pose.z - init.z};
}

// Takes the pair in the order `recordSample` sends it: the aim's angles, then the body's offset.
// It applies them as they are, without limits or velocity.
void AimController::followSample(ProVec2 aim, ProVec2 body) {
    lastRotation.x = aim.x;
    lastRotation.y = aim.y;
    if (AimMethod == AimMethods::Quendix) {
        // This method turns the eye and the arm together and leaves the body be; the sample is where both
        // were heading, so both are put there.
        mCameraRotation = mArmRotation = lastRotation;
        if (m_3dCamera)
            m_3dCamera->node().setLocalEulerAngles(lastRotation);
    } else {
        turnBody(body.x, body.y);
    }
    if (m_aimTrans)
        m_aimTrans->setLocalEulerAngles(lastRotation);
}

std::vector<TargetObject*> AimController::liveTargets() const {
    return roundTargets ? roundTargets() : std::vector<TargetObject*>();
}

// Returns the last result, without a new search, when `cal` is false or a needed node is missing.
// A search in which no target qualifies also leaves the last result in place.
const TargetPlan_Projection& AimController::findMiniProjection(bool cal) {
    if (!roundTargets || !cal || !eye || !scope)
        return _projRound;
    const Vec3 eyePos = eye->position();
    const Vec3 aimLine = engine::normalized(eyePos - scope->position());
    std::optional<float> nearest;
    TargetObject* nearestTarget = nullptr;
    for (TargetObject* target : liveTargets()) {
        const Vec3 centre = target->transCenter().position();
        const Vec3 away = centre - eyePos;
        // Looks on from the centre, away from the eye, as far again as the eye is: for a target 20
        // away, the stretch from 20 to 40. A target with something tagged "Target" first in that
        // stretch is passed over.
        const auto behind = engine::physics::raycast({centre, engine::normalized(away)}, glm::length(away));
        if (behind && behind->collider->node().tag() == "Target")
            continue;
        Vec3 crossing;
        // The miss is measured in the plane through the target's centre that faces along the
        // forward axis, not along the line of sight.
        if (!Math3d::LinePlaneIntersection(crossing, eyePos, aimLine, engine::axis::forward, centre))
            continue;
        const float distance = glm::length(crossing - centre);
        if (!nearest || distance < *nearest) {
            nearest = distance;
            nearestTarget = target;
        }
    }
    if (nearest) {
        _projRound.min_distance = *nearest;
        _projRound.nearTarObj = nearestTarget;
    }
    return _projRound;
}

bool AimController::hitTargetHead() const {
    if (!roundTargets || !eye || !scope)
        return false;
    const Vec3 eyePos = eye->position();
    const engine::Ray aim{eyePos, engine::normalized(scope->position() - eyePos)};
    static const engine::Layer head = engine::Layer::named("Head");
    for (TargetObject* target : liveTargets()) {
        // The ray is the same for each target and only its length changes: a centre 30 away is
        // tested to 35. A head found on any pass is enough.
        const float reach = glm::length(eyePos - target->transCenter().position()) + headRayReach;
        const auto hit = engine::physics::raycast(aim, reach);
        if (hit && hit->collider->node().tag() == "target" && hit->collider->node().layer() == head)
            return true;
    }
    return false;
}

void AimController::OnFingerCover(float angel_x, float angel_y, float dur) {
    if (!m_aimTrans)
        return;
    const Vec3 start = m_aimTrans->localEulerAngles();
    // The stored angles jump to the end at once, while the node's pitch is moved there over `dur`.
    lastRotation = {angel_x, angel_y, start.z};
    // Starting from the signed angle takes the short way: from 350 to 5 the pitch runs from -10 up
    // to 5.
    engine::tween::value(*m_aimTrans, engine::signedAngle(start.x), angel_x, dur,
                         engine::callback(m_aimTrans.get(), [](engine::Node& aim, float x) {
                             // Read afresh on each step, so that changes made to the other two
                             // angles meanwhile are kept.
                             Vec3 angles = aim.localEulerAngles();
                             angles.x = x;
                             aim.setLocalEulerAngles(angles);
                         }));
}

// Works out the turn that brings the line through eye and scope onto the target's centre, and
// moves nothing itself. Both directions point back to the eye, so they compare like with like. The
// result is zero when there is no target or a node is missing.
Vec3 AimController::autoAiming(const TargetPlan_Projection& proj) const {
    if (!proj.nearTarObj || !eye || !scope)
        return {};
    const Vec3 eyePos = eye->position();
    const Vec3 turn = engine::toEuler(engine::rotationBetween(
        eyePos - scope->position(), eyePos - proj.nearTarObj->transCenter().position()));
    return {engine::signedAngle(turn.x), engine::signedAngle(turn.y), 0};
}
