/*
 * Connects an arrow in flight to the match around it, reaching the targets, the camera and the
 * shot's hit test through the shooter. The target manager is asked for afresh in each call that
 * needs it, so none is kept between calls. Where the shooter or its targets are gone, a call
 * answers false or zero, or leaves out the part that needed them. During the flight hits are
 * replayed or tested; at the end `landed` gives the shot to the camera and then reports the
 * collision to the round.
 */
#include "gameplay/shooter/shooter_flight.h"

#include "engine/physics/collider.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/camera/local_move_camera.h"
#include "gameplay/equipment/bow.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/round_extras.h"
#include "gameplay/shooter/shooter.h"
#include "gameplay/shooter/shot_targets.h"
#include "targets/target_manager.h"

namespace {

/// How near a shot bomb must be to a villain or hostage to reach it.
constexpr float blastReach = 10;

} // namespace

// The target is looked up by the shot's round and the id in the result; false means that none was
// found and the hit was delivered to nobody.
bool ShooterFlight::replayHit(ShootData& data, ShootResult& result, int sequence) {
    TargetManager* targets = shooter ? shooter->targetMgr() : nullptr;
    TargetObject* target = targets ? targets->FindObject(data.round, result.id) : nullptr;
    if (!target)
        return false;
    target->OnCollider(data, result, sequence, *targets);
    return true;
}

void ShooterFlight::closeUp(engine::Vec3 offset, const ShootData& data) {
    if (shooter && shooter->tracker())
        shooter->tracker()->CloseUpShot(offset, data);
}

void ShooterFlight::unFreezeTargets() {
    if (TargetManager* targets = shooter ? shooter->targetMgr() : nullptr)
        targets->UnFreezeTargets();
}

bool ShooterFlight::hitTest(ShootData& data, engine::Vec3 curr_pos, engine::Vec3 prev_pos, float time) {
    TargetManager* targets = shooter ? shooter->targetMgr() : nullptr;
    if (!targets)
        return false;
    // A hit takes the time of the frame that reached it, so that it is replayed in that frame.
    return shooter->shot.CheckValidCollisionRealTime(data, RoundTargets(*targets), curr_pos, prev_pos, time,
                                                     0);
}

// `Shooter::BowLoaded` copies the shooter's `Max_Target_Distance` into the bow; until a bow has
// come, the shooter's own value is used.
float ShooterFlight::range() const {
    if (!shooter)
        return 0;
    return shooter->bowCtrl ? shooter->bowCtrl->MAX_DISTANCE : shooter->Max_Target_Distance;
}

void ShooterFlight::setFinalTarget() {
    if (shooter)
        shooter->SetFinalTarget();
}

// The hook is optional: while none is set, the collider is left as it is.
void ShooterFlight::breakShield(engine::Collider& collider) {
    if (RoundExtras::breakShield)
        RoundExtras::breakShield(collider);
}

// The blast is shown in any case, but it reaches the targets only when the target manager, the
// player and the shot are all there.
void ShooterFlight::explode(engine::Collider& bomb, engine::Vec3 pos) {
    ArrowObject::showBlast(bomb.node());
    TargetManager* targets = shooter ? shooter->targetMgr() : nullptr;
    if (targets && shooter->mCurPlayer && shot)
        targets->BumbExplode(pos, blastReach, *shooter->mCurPlayer, *shot);
}

// When `data` is not the object that `shot` holds, the camera's pointer shares ownership of `shot`
// but points at `data`, so it does not keep `data` itself alive.
void ShooterFlight::landed(ArrowObject& arrow, ShootData& data) {
    TargetManager* targets = shooter ? shooter->targetMgr() : nullptr;
    if (!targets)
        return;
    // The shot outlives the camera's views through the round's records; an alias does not own it.
    std::shared_ptr<ShootData> ended =
        shot && shot.get() == &data ? shot : std::shared_ptr<ShootData>(shot, &data);
    if (shooter->tracker())
        shooter->tracker()->OnCollision(arrow.final_to, arrow, ended, *targets);
    targets->roundCollision(data.round, false);
}
