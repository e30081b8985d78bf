/*
 * Moves the camera through one shot, with curStatus going from None to Track to Focus. OnTrackEx
 * stores the flight's points, direction and duration, which the following routines read on every
 * frame. OnCollision then starts one of two closing routines, for a hit or for a miss; each calls
 * OnCollisionTarget at its start and CameraTrackFinished at its end. The style in m_trackMethod
 * decides what the closing routines may do: only FollowHalf is moved gradually, while Look may
 * jump once to a close-up. OnReset brings back None, without which the ShootData form of OnTrackEx
 * does nothing.
 */
#include "gameplay/camera/local_move_camera.h"

#include "engine/animation/animation.h"
#include "engine/assets/template.h"
#include "engine/core/enum_names.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "framework/boot/core.h"
#include "framework/geometry/bezier.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/sound/sound_manager.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/magic_num.h"
#include "gameplay/shooter/round_extras.h"
#include "gameplay/shooter/shoot_data.h"
#include "targets/effects/delay_disable.h"
#include "targets/target_manager.h"

#include <optional>

namespace {

using engine::Vec3;

/// The camera edges this far a frame towards a point beyond its reach.
constexpr float edgeDistance = MagicNum::TRACTOR_FACTOR;
/// Where the camera stays when it watches the flight from the bow.
constexpr Vec3 lookOffset{-3, 1, -6};
/// The three points of the Follow style's curve, from the start, the middle and the end of the flight.
constexpr Vec3 followStartOffset{3, 1, -20};
constexpr Vec3 followMidOffset{-2, 2, -10};
constexpr Vec3 followEndOffset{-1, 1, -8};
/// How far behind the FollowHalf style starts and ends.
constexpr float followHalfStartBack = -10;
// With a start of 10 behind, the gap to the flight grows to 30 by the end, unless the z limit
// shortens it.
constexpr float followHalfEndBack = -30;
/// The close-up of a hit watched from the bow.
constexpr Vec3 hitCloseUp{-1, 0, -12};
/// How long the end of a hit is held: a treasure, a target that the arrow passed, and any other.
constexpr float treasureHold = 0.2f;
constexpr float passedHold = 0.5f;
constexpr float hitHold = 1.0f;
/// The close-in on a hit stops this far in front of the arrow.
constexpr float hitStandOff = 10;
/// The turn to a miss takes this long, and stops this far from it.
constexpr float missTurnSeconds = 0.7f;
constexpr float missStandOff = 10;
/// A miss on the ground is looked at where the flight was aimed, unless it landed further than this.
constexpr float groundMissReach = 250;
/// The second way of following keeps this far above the highest ground, and runs this much longer.
constexpr float groundClearance = 2;
// This is a distance, not a time: it is added to the flight's length before that is divided by the
// velocity.
constexpr float followRunUp = 30;
/// How far the ride along the curve sits back from it.
constexpr Vec3 followSetBackStart{5, 0, -30};
constexpr Vec3 followSetBackMid{0, 2, -30};
constexpr Vec3 followSetBackEnd{0, 0, -30};
/// The surfaces that a missed arrow sticks in.
constexpr std::array stickyMaterials{EnvMaterials::wood, EnvMaterials::sand, EnvMaterials::cloth,
                                     EnvMaterials::brick};

bool isTreasure(EnvMaterials material) {
    return material == EnvMaterials::treasure_gold || material == EnvMaterials::treasure_cash;
}

/// Slows into its end.
float cubicOut(float t) {
    // Capping t at 1 makes the result stay at exactly 1 afterwards, so callers may pass a time
    // that has run over. Half-way, rest is -0.5 and the result is 1 - 0.125 = 0.875.
    const float rest = std::min(t, 1.0f) - 1;
    return 1 + rest * rest * rest;
}

// A surface with no case here, such as None or miss, gives no value, and playMaterialSE then plays
// no sound.
std::optional<SoundEnum> hitSound(EnvMaterials material) {
    switch (material) {
    case EnvMaterials::grass: return SoundEnum::SE_MISSGRASS;
    case EnvMaterials::rock:
    case EnvMaterials::brick: return SoundEnum::SE_MISS_ROCKS;
    case EnvMaterials::wood:
    case EnvMaterials::treasure_gold:
    case EnvMaterials::treasure_cash: return SoundEnum::SE_MISS_WOOD;
    case EnvMaterials::metal: return SoundEnum::SE_MISS_METAL;
    case EnvMaterials::concrete:
    case EnvMaterials::sand: return SoundEnum::SE_MISS_WALL;
    case EnvMaterials::cloth: return SoundEnum::SE_MISS_CLOTH;
    default: return std::nullopt;
    }
}

/// The arrow's model stops its spin and quivers.
void showImpact(ArrowObject& arrow) {
    auto* shape = arrow.node().getInChildren<engine::Animation>(engine::Search::All);
    if (!shape)
        return;
    shape->stop("Arrow_Rotate");
    shape->play("Hit");
}

/// The arrow moves with what it stuck in, out of the reach of physics.
void stickInto(ArrowObject& arrow, engine::Node& holder) {
    // Keeping the world pose leaves the arrow where it struck while it takes on the holder's later
    // movement.
    arrow.node().setParent(&holder, engine::Keep::WorldPose);
    if (auto* body = arrow.node().getInChildren<engine::Rigidbody>(engine::Search::All)) {
        body->setKinematic(true);
        body->useGravity = false;
    }
}

} // namespace

void LocalMoveCamera::awake() {
    curStatus = status::None;
    m_camera = node().get<engine::Camera>();
    if (m_camera) {
        m_camera->setEnabled(false);
        m_camera->nearClip = 1;
    }
    original_world_Pos = node().position();
    loadHitEffects();
}

void LocalMoveCamera::loadHitEffects() {
    if (!Core::ResLoader)
        return;
    // The loop steps through the enumerators' numeric values, so a surface placed outside grass to
    // brick gets no effect. Each prefab must carry the name of its enumerator.
    for (int value = static_cast<int>(EnvMaterials::grass); value <= static_cast<int>(EnvMaterials::brick);
         ++value) {
        const auto material = static_cast<EnvMaterials>(value);
        const std::string name(engine::enumName(material));
        Core::ResLoader->LoadAsync<engine::Template>(
            "Prefabs/Effect/" + name,
            engine::callback(this,
                             [material](LocalMoveCamera& self, std::shared_ptr<engine::Template> effect) {
                                 if (!effect)
                                     return;
                                 engine::Node& made = engine::instantiate(effect);
                                 made.setName(std::string(engine::enumName(material)));
                                 auto* fx = made.get<DelayDisable>();
                                 if (!fx)
                                     return;
                                 fx->EnableZ = false;
                                 // The effect is made once and kept stopped until playMaterialSE
                                 // starts it. A surface has no entry in Fx_Dic until its load has
                                 // finished, and a hit before then shows no effect.
                                 fx->StopEff();
                                 self.Fx_Dic[material] = fx;
                             }));
    }
}

// Needs curStatus to be None, so a second call during the flight or the close-up changes nothing.
// The points, the direction and the duration must all be stored before a style is chosen, since
// the styles read them from the fields.
void LocalMoveCamera::OnTrackEx(const ShootData& data, engine::Node& arrowHeadTrans,
                                const TargetManager& targetMgr) {
    if (curStatus != status::None)
        return;
    curStatus = status::Track;
    m_arrowHeadTrans = arrowHeadTrans;
    m_startPos = data.firePos;
    m_windPos = data.fireDestPos;
    m_maxTrackerZ = targetMgr.Max_Tractor_Z();
    // An arrow that only passes through targets is followed to the first of them.
    if (data.hitOnlyPenetrative() && data.getHited()) {
        const ShootResult& first = data.listResults.front();
        m_targetPos = first.hitRealPos;
        // The shot's control point belongs to the whole flight, so the shortened one gets the
        // midpoint, which makes its path straight.
        m_midPos = (m_startPos + m_targetPos) / 2.0f;
        m_moveTime = first.hitTime;
    } else {
        m_targetPos = data.fireDestPos;
        m_midPos = data.controlPos;
        m_moveTime = data.hitTime;
    }
    m_direction = engine::normalized(m_targetPos - m_startPos);

    // FollowHalf and Follow run as routines kept in CorTrack so that they can be stopped; the
    // fixed view is set at once and needs none.
    switch (engine::random::pick(candidateStyles(data, m_targetPos))) {
    case TrackMethod::FollowHalf: CorTrack = startRoutine(followHalf()); break;
    case TrackMethod::Follow: CorTrack = startRoutine(follow()); break;
    default: look(); break;
    }
}

// Turns the flight's offsets from its own axes to the world's, so that a negative z lies behind
// the arrow whichever way it flies.
engine::Quat LocalMoveCamera::alongFlight() const {
    return engine::lookRotation(m_direction);
}

// A duration of 0 or less counts as finished, which avoids a division by 0. The result is not
// capped: 3 seconds of a 2 second flight give 1.5, so callers clamp it themselves.
float LocalMoveCamera::share(float elapsed) const {
    return m_moveTime > 0 ? elapsed / m_moveTime : 1;
}

// The last point seen is kept because coUpdateMiss starts its turn from there. When the head has
// gone, the camera holds its heading and the stored point stays.
void LocalMoveCamera::lookAtArrowHead() {
    if (m_arrowHeadTrans) {
        node().lookAt(m_arrowHeadTrans->position());
        m_lastLookAtPos = m_arrowHeadTrans->position();
    }
}

engine::Routine LocalMoveCamera::followHalf() {
    m_trackMethod = TrackMethod::FollowHalf;
    // The sideways offsets are drawn once, before the loop, so the camera glides along one
    // straight line. With the default ranges it starts 4 to 8 to one side and ends 0 to 2 to the
    // same side.
    const float side = engine::random::range(-m_startSideRange, -m_startSide_MinRange);
    const float endSide = engine::random::range(-m_destSideRange, 0);
    const engine::Quat along = alongFlight();
    const Vec3 from = m_startPos + along * Vec3(side, m_startAddHeight, followHalfStartBack);
    Vec3 to = m_targetPos + along * Vec3(endSide, m_destAddHeight, followHalfEndBack);
    // Only the end point is limited, so the whole glide is slowed in z instead of halting at the
    // limit. An end at z 170 with a limit of 150 becomes 150.
    to.z = std::min(to.z, m_maxTrackerZ);
    for (float elapsed = 0;; elapsed += engine::time::delta()) {
        node().setPosition(engine::lerpClamped(from, to, share(elapsed)));
        // OnCollision does not stop this routine for a miss, so leaving Track must end it here;
        // otherwise it and coUpdateMiss would both set the position.
        if (curStatus != status::Track)
            co_return;
        lookAtArrowHead();
        if (elapsed >= m_moveTime)
            co_return;
        co_yield engine::nextFrame;
    }
}

// Does not watch curStatus: a hit stops it through CorTrack, and after a miss it runs to the end
// of the curve. That causes no conflict, because coUpdateMiss moves the camera only in the
// FollowHalf style.
engine::Routine LocalMoveCamera::follow() {
    m_trackMethod = TrackMethod::Follow;
    const engine::Quat along = alongFlight();
    const Bezier path(m_startPos + along * followStartOffset, m_midPos + along * followMidOffset,
                      m_targetPos + along * followEndOffset);
    for (float elapsed = 0;; elapsed += engine::time::delta()) {
        const Vec3 point = path.GetPointAtTime(std::min(share(elapsed), 1.0f));
        // Past the limit the camera creeps a fixed step each frame, whatever the frame time, and
        // keeps its last heading.
        if (point.z <= m_maxTrackerZ) {
            node().setPosition(point);
            lookAtArrowHead();
        } else {
            node().setPosition(engine::moveTowards(node().position(), point, edgeDistance));
        }
        // Tested after the camera is placed, so the point at the full share is reached before the
        // routine ends.
        if (elapsed >= m_moveTime)
            co_return;
        co_yield engine::nextFrame;
    }
}

void LocalMoveCamera::look() {
    m_trackMethod = TrackMethod::Look;
    node().setPosition(m_startPos + alongFlight() * lookOffset);
    node().lookAt(m_targetPos);
}

// Unlike the other form, this one starts from any status and replaces a following already under
// way. It leaves m_trackMethod alone, and its side and height offsets are along the world's axes,
// not the flight's.
void LocalMoveCamera::OnTrackEx(engine::Node& arrowHeadTrans, float fVelocity, float max_height,
                                Vec3 startPos, Vec3 destPos, Vec3 destPosWind, float MaxDis) {
    curStatus = status::Track;
    m_arrowHeadTrans = arrowHeadTrans;
    m_startPos = startPos;
    m_targetPos = destPos;
    m_windPos = destPosWind;
    m_direction = engine::normalized(destPos - startPos);
    // This becomes the floor in moveWithin. A height of minus infinity, as GetMaxHeight gives
    // where it finds no ground, stays so and sets no floor.
    m_fGroundMaxHeight = max_height + groundClearance;
    // The velocity must be above 0. A flight of 70 at a velocity of 50 takes (70 + 30) / 50 = 2
    // seconds, not 1.4.
    m_moveTime = (glm::distance(destPos, startPos) + followRunUp) / fVelocity;
    const Vec3 from =
        startPos + Vec3(engine::random::range(-m_startSideRange, -m_startSide_MinRange), m_startAddHeight, 0);
    const Vec3 goal = destPos + Vec3(engine::random::range(-m_destSideRange, 0), m_destAddHeight, 0);
    // The old routine has to go first, or two of them would set the position in the same frame.
    stopRoutine(CorTrack);
    CorTrack = startRoutine(coMoveUpdate(MaxDis, from, goal));
}

engine::Routine LocalMoveCamera::coMoveUpdate(float max_target_offset, Vec3 from, Vec3 goal) {
    node().setPosition(from);
    for (float elapsed = 0; elapsed < m_moveTime;) {
        co_yield engine::nextFrame;
        elapsed += engine::time::delta();
        moveWithin(engine::lerpClamped(from, goal, share(elapsed)), max_target_offset);
        // After a miss the move carries on to its goal, but the camera no longer turns to the
        // arrow.
        if (curStatus == status::Track)
            lookAtArrowHead();
    }
}

// Shifts the stored points in place, along the world's axes, so whatever reads m_targetPos
// afterwards gets the shifted one. The middle point comes only from the ShootData form of
// OnTrackEx, which must have run before.
engine::Routine LocalMoveCamera::coMoveUpdate1() {
    m_startPos += followSetBackStart;
    m_midPos += followSetBackMid;
    m_targetPos += followSetBackEnd;
    const Bezier path(m_startPos, m_midPos, m_targetPos);
    for (float elapsed = 0; elapsed < m_moveTime;) {
        co_yield engine::nextFrame;
        elapsed += engine::time::delta();
        node().setPosition(path.GetPointAtTime(std::min(share(elapsed), 1.0f)));
    }
}

void LocalMoveCamera::OnCollision(TargetObject* target, ArrowObject& arrow, std::shared_ptr<ShootData> data,
                                  TargetManager& targetMgr) {
    // A null target means a miss. Without shot data the surface and the type fall back to None,
    // which leaves the miss without a surface sound.
    if (!target) {
        curStatus = status::Focus;
        const EnvMaterials material = data ? data->targetMat : EnvMaterials::None;
        const HitObjectType type = data ? data->targetType : HitObjectType::None;
        startRoutine(coUpdateMiss(data, arrow, material, type, targetMgr.Max_Tractor_Z(), targetMgr));
        return;
    }
    const bool stops = target->IsStopArrowMoving();
    float zLimit = targetMgr.Max_Tractor_Z();
    // The z limit depends on the hit: a target that lets the arrow through uses the nearest
    // target's limit field, Min_Target_Z, and one that stops it uses the hit itself, so a hit at z
    // 100 gives 90.
    if (!stops)
        zLimit = targetMgr.Min_Target_Z;
    else if (data && data->getHited())
        zLimit = data->getFinalHitTarget().hitRealPos.z - hitStandOff;

    curStatus = status::Focus;
    m_arrowHeadTrans = arrow.head();
    m_targetLength = arrow.CurrArrowLength();
    // The following must end before the close-in starts, since both set the camera's position.
    stopRoutine(CorTrack);
    startRoutine(coUpdateCollisionMoveTarget(data, arrow, zLimit, targetMgr));
    if (stops && data) {
        arrow.PlayHitAnimation(*data);
        // A negative score index means there is no score zone to sparkle for, so the target is not
        // asked to.
        if (data->getHited() && data->getFinalHitTarget().hitScoreIndex >= 0)
            target->sparkleOnCollision(&arrow, data->getFinalHitTarget().hitScoreIndex);
    }
    arrow.stopArrowEffect(ArrowState::fly);
    arrow.ResetParent();
}

void LocalMoveCamera::moveWithin(Vec3 goal, float zLimit) {
    // The floor is applied before the z test, so even a short step heads for a point above the
    // ground. The z limit is soft: repeated calls with a goal beyond it can carry the camera past
    // it, one small step at a time.
    goal.y = std::max(goal.y, m_fGroundMaxHeight);
    if (goal.z > zLimit)
        node().setPosition(engine::moveTowards(node().position(), goal, edgeDistance));
    else
        node().setPosition(goal);
}

engine::Routine LocalMoveCamera::coUpdateCollisionMoveTarget(std::shared_ptr<ShootData> data,
                                                             engine::Ref<ArrowObject> arrow, float zLimit,
                                                             engine::Ref<TargetManager> tarMgr) {
    if (OnCollisionTarget)
        OnCollisionTarget();
    co_yield engine::Seconds{MagicNum::TRACK_CAMERA_START_DELAY};

    const Vec3 last = node().position();
    const bool noTrack = data && data->getHited() && data->containPenetrative;
    const bool treasure = data && data->hitTreasure();
    // Treasure is tested first, so its short hold wins even when the arrow also passed through a
    // target.
    const float hold = treasure ? treasureHold : noTrack ? passedHold : hitHold;
    if (m_trackMethod == TrackMethod::Look && data && data->targetMat != EnvMaterials::miss)
        CloseUpShot(hitCloseUp, *data);

    // Backs off from the target by the arrow's length along the flight, then by 10 more in z. For
    // a flight straight along z to 100 with an arrow of length 2, the goal is at 88.
    const Vec3 goal = m_targetPos - m_direction * m_targetLength - Vec3(0, 0, hitStandOff);
    // The close-in speeds up with the time already spent on it.
    for (float elapsed = 0, before = 0; elapsed < hold;) {
        if (!noTrack) {
            // A head that is gone or switched off ends the hold early; the treasure and the final
            // callback below are still dealt with.
            if (!m_arrowHeadTrans || !m_arrowHeadTrans->isActive())
                break;
            if (m_trackMethod == TrackMethod::FollowHalf) {
                // The product of this frame's time and the last one's grows roughly as the square
                // of the time. At 0.1 seconds a frame, 0.5 goes with 0.4 and gives 0.2, divided by
                // the duration; cubicOut caps the result.
                const float a = elapsed * before / MagicNum::TRACK_CAMERA_TRACK_DURATION;
                moveWithin(engine::lerpClamped(last, goal, cubicOut(a)), zLimit);
            }
        }
        co_yield engine::nextFrame;
        before = elapsed;
        elapsed += engine::time::delta();
    }

    // The flag can be true only when there is shot data, so data needs no test of its own. The
    // manager is tested because it may have gone during the waits.
    if (treasure && data->collider && tarMgr) {
        OnHitTreasure(*tarMgr, *data);
        playMaterialSE(arrow, data->targetMat, m_windPos);
    }
    if (CameraTrackFinished)
        CameraTrackFinished();
}

engine::Routine LocalMoveCamera::coUpdateMiss(std::shared_ptr<ShootData> data,
                                              engine::Ref<ArrowObject> arrowObj, EnvMaterials hit,
                                              HitObjectType objType, float maxDisTargetOffset,
                                              engine::Ref<TargetManager> tarMgr) {
    if (OnCollisionTarget)
        OnCollisionTarget();
    const Vec3 last = node().position();
    // A ground miss up to and including z 250 is looked at where m_targetPos lies; one at z 300,
    // or a miss on anything else, is looked at where the wind took it.
    const Vec3 lookGoal =
        objType == HitObjectType::Ground && m_windPos.z <= groundMissReach ? m_targetPos : m_windPos;
    const Vec3 cameraGoal = lookGoal - m_direction * missStandOff;

    playMaterialSE(arrowObj, hit, m_windPos);
    const bool treasure = isTreasure(hit);
    const float wait = treasure && objType == HitObjectType::Target
                           ? MagicNum::TRACK_CAMERA_TREASURE
                           : MagicNum::TRACK_CAMERA_MISS_TARGET_DURATION;
    for (float elapsed = 0; elapsed < wait; elapsed += engine::time::delta()) {
        if (m_trackMethod == TrackMethod::FollowHalf) {
            // The turn and the move share one curve and finish together after 0.7 seconds; for the
            // rest of the wait b stays at 1 and the view holds.
            const float b = cubicOut(elapsed / missTurnSeconds);
            node().lookAt(engine::lerpClamped(m_lastLookAtPos, lookGoal, b));
            moveWithin(engine::lerpClamped(last, cameraGoal, b), maxDisTargetOffset);
        }
        co_yield engine::nextFrame;
    }

    // The arrow is attached only after the wait, and it may have gone by then, so the reference is
    // tested again.
    if (arrowObj) {
        switch (objType) {
        case HitObjectType::Ground:
        case HitObjectType::Wall: attachToField(*arrowObj); break;
        case HitObjectType::Target: {
            // Treasure is not in the list of sticky surfaces but holds the arrow too.
            const bool sticks = std::ranges::find(stickyMaterials, hit) != stickyMaterials.end() || treasure;
            engine::Collider* collider = data ? data->collider.get() : nullptr;
            if (sticks && arrowObj->bRef && collider)
                stickInto(*arrowObj, collider->node());
            if (treasure && collider && tarMgr)
                OnHitTreasure(*tarMgr, *data);
            break;
        }
        default: arrowObj->ResetParent(); break;
        }
        arrowObj->stopArrowEffect(ArrowState::fly);
    }
    if (CameraTrackFinished)
        CameraTrackFinished();
}

// The quiver, the effect and the sound do not depend on each other: a null arrow or a surface with
// no loaded effect skips only its own part.
void LocalMoveCamera::playMaterialSE(ArrowObject* arrowObj, EnvMaterials TargetMat, Vec3 pos) {
    if (arrowObj)
        showImpact(*arrowObj);
    if (auto fx = Fx_Dic.find(TargetMat); fx != Fx_Dic.end() && fx->second)
        fx->second->PlayEff(pos, false);
    if (const auto sound = hitSound(TargetMat); sound && Core::Sound)
        Core::Sound->PlaySoundfx(*sound);
}

// The shot must have a collider, which both callers here check first, because it is passed on by
// reference.
void LocalMoveCamera::OnHitTreasure(const TargetManager& tarMgr, const ShootData& data) {
    // Treasure belongs to a round of its own.
    if (tarMgr.foundTarget(TargetManager::treasureRound, data.collider.get()) && RoundExtras::hitTreasure)
        RoundExtras::hitTreasure(*data.collider);
}

void LocalMoveCamera::attachToField(ArrowObject& ao) {
    if (!StaticObjectManager::goField || !ao.bRef)
        return;
    // The world pose keeps the arrow where it struck. If the field has no such child, the arrow's
    // parent is left as it was.
    if (engine::Node* ground = StaticObjectManager::goField->find("ground"))
        ao.node().setParent(ground, engine::Keep::WorldPose);
}

void LocalMoveCamera::CloseUpShot(Vec3 offset, const ShootData& sd) {
    // Changing the style below makes this test fail on later calls, and it also keeps the closing
    // routines from moving the camera away from the close-up.
    if (m_trackMethod != TrackMethod::Look || sd.isFriutHitted() || sd.targetMat == EnvMaterials::miss)
        return;
    stopRoutine(CorTrack);
    // Once only.
    m_trackMethod = TrackMethod::Invalid;
    node().setPosition(m_targetPos + alongFlight() * offset);
    node().lookAt(m_targetPos);
}

// Returning to None lets the next shot be followed, and the camera goes back to the place that
// awake recorded.
void LocalMoveCamera::OnReset() {
    curStatus = status::None;
    node().setPosition(original_world_Pos);
    if (m_camera)
        m_camera->setEnabled(false);
}
