/*
 * Applies the hit records of a shot to a target. OnCollider plays the hit's sounds and sparks,
 * takes the shatter damage, may spend a life, and ends with a hit or a death animation. The
 * shatter step runs first, and its result tells OnCollider that a death animation has already
 * started, which a hit animation must not cover. A spent last life goes through die, which sets
 * the flag and applies the row's rebirth rule, while animation and hiding stay in OnCollider.
 */
#include "engine/physics/collider.h"
#include "framework/boot/core.h"
#include "framework/boot/kiln_facade.h"
#include "framework/sound/sound_manager.h"
#include "framework/tasks/lumo_async_task.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/shooter/shoot_data.h"
#include "screens/hud/score_anim.h"
#include "screens/hud/shatter_mesh_view.h"
#include "targets/effects/delay_disable.h"
#include "targets/motion/animation_player.h"
#include "targets/target_manager.h"
#include "targets/target_object.h"

namespace {

constexpr float hitBaseStagger = 0.07f; ///< Seconds between the ring sounds of one shot's hits.
/// The seconds that the match waits after a target shatters, before its next round.
constexpr float shatterPause = 1.3f;
constexpr int freshCopyRound = 0; ///< The round that both rebirth rules address.

// A missing clip or sound manager gives silence, so callers pass on what the audio pool returns
// without testing it.
void playClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && Core::Sound)
        Core::Sound->PlayClip(clip, false, MuteType::SoundEff);
}

void showEffect(engine::Node* effect, engine::Vec3 pos) {
    if (!effect)
        return;
    // The node is moved before it is switched on, so whatever runs on activation already finds it
    // at the hit.
    effect->setPosition(pos);
    effect->setActive(true);
    if (DelayDisable* player = effect->get<DelayDisable>()) {
        player->setEnabled(true);
        player->PlayEff(pos, false);
    }
}

} // namespace

void TargetObject::OnCollider(const ShootData& data, ShootResult& sr, int sequence, TargetManager& tarMgr) {
    if (!IsActivated())
        return;
    // Every hit of a shot sounds and sparks as the ring that the arrow finally meets.
    const int ring = data.listResults.empty() ? 1 : data.listResults.back().hitScoreIndex + 1;
    // hitScoreIndex counts from 0 and effects count rings from 1, so a last record with index 2
    // sparks as ring 3.
    playEffect(TargetEffStatus::Hit, sr.hitRealPos, ring, sequence);
    const bool shattered = takeShatterDamage(sr);
    // Without either attribute the hit costs no life: the target keeps its count and only shows
    // the hit.
    if (!hasAttribute(TargetAttribs::IsPenetrative) && !hasAttribute(TargetAttribs::DeadNextRound)) {
        if (!shattered)
            PlayAnimation(TargetObjAniState::hit, sr.hitRealPos, sr.hitRay);
        // It counts as down again, so the next Idle plays its idle animation.
        if (hasAttribute(TargetAttribs::ShowRandomOne))
            waiting = true;
        return;
    }
    // With 2 lives the first hit leaves 1 and plays the hit animation, and the second leaves 0 and
    // calls die. An immortal target already at 0 goes on to -1 and passes the test for 0 by.
    --m_life;
    if (m_life == 0)
        die(tarMgr);
    if (dead) {
        const float seconds = PlayAnimation(TargetObjAniState::death, sr.hitRealPos, sr.hitRay);
        // showByAttributes leaves the node of a dead penetrative target as it is, so this task
        // hides it once the death animation has had its time.
        if (hasAttribute(TargetAttribs::IsPenetrative) && Core::LumoTask) {
            // The task holds a reference to the node instead of this, since both may be gone when
            // the delay ends.
            engine::Ref<engine::Node> shown = m_objShape;
            Core::LumoTask->QueueOnMainThread(
                [shown] {
                    if (shown)
                        shown->setActive(false);
                },
                seconds);
        }
    } else if (!shattered) {
        PlayAnimation(TargetObjAniState::hit, sr.hitRealPos, sr.hitRay);
    }
}

// Gives true only when the points are used up and the player has been told to play the death.
bool TargetObject::takeShatterDamage(ShootResult& sr) {
    if (sr.hitScore < 1)
        return false;
    // The points never drop below 0: a hit of 8 on 5 points leaves 0. They are counted even when
    // no shatter display is shown.
    _shatter = std::max(0, _shatter - sr.hitScore);
    if (!IsShowShatter())
        return false;
    if (shatterMeshView)
        shatterMeshView->hurt(sr.hitScore);
    if (scoreAnimView)
        scoreAnimView->showScore(sr.hitScore, sr.hitScore == m_totalShatter, sr.hitRealPos);
    sr.bShatter = true;
    if (_shatter > 0 || !aniPlayer)
        return false;
    // The player is called directly because the target's own PlayAnimation returns early while
    // shatter mode is shown.
    aniPlayer->PlayAnimation(TargetObjAniState::death, sr.hitRealPos, sr.hitRay);
    KilnFacade::Instance().SendNotification("ex", shatterPause);
    return true;
}

void TargetObject::die(TargetManager& tarMgr) {
    dead = true;
    switch (dieRule()) {
    case TargetDieAttribs::NextAlways:
        tarMgr.LoadTree(m_targetData, node().parent(), freshCopyRound, "");
        break;
    case TargetDieAttribs::NextRoundReborn: tarMgr.resetAnimRoundTarget(freshCopyRound); break;
    case TargetDieAttribs::Do_Nothing:
    case TargetDieAttribs::ImmediatelyReborn: break;
    }
}

void TargetObject::playEffect(TargetEffStatus status, engine::Vec3 pos, int scoreIdx, int sequnce) {
    playHitSounds(status, scoreIdx, sequnce);
    // The sounds above still need the original status, so HitBase may become Hit only after they
    // have been chosen. From here on both show the same effect.
    if (status == TargetEffStatus::HitBase)
        status = TargetEffStatus::Hit;
    if (status == TargetEffStatus::Hit) {
        showEffect(fxPool.getFxList(status, scoreIdx), pos);
        return;
    }
    for (const engine::Ref<engine::Node>& effect : fxPool.getFxList(status))
        showEffect(effect.get(), pos);
}

void TargetObject::playHitSounds(TargetEffStatus status, int scoreIdx, int sequnce) {
    if (const auto* clips = audioPool.getTargetEffect(status))
        for (const auto& clip : *clips)
            playClip(clip);
    // A Hit adds the sound of its ring, which the pool keeps under HitBase. Later records of the
    // shot are staggered: sequence 2 waits 0.14 seconds.
    if (status == TargetEffStatus::Hit) {
        auto ringClip = audioPool.getTargetEffect(TargetEffStatus::HitBase, scoreIdx);
        if (!ringClip)
            return;
        if (sequnce == 0 || !Core::LumoTask)
            playClip(ringClip);
        else
            Core::LumoTask->QueueOnMainThread([ringClip] { playClip(ringClip); }, sequnce * hitBaseStagger);
    } else if (status == TargetEffStatus::HitBase) {
        playClip(audioPool.getRandomTargetEffect(TargetEffStatus::Hit));
    }
}

void TargetObject::attachArrow(ArrowObject* arrowObj, engine::Collider* collider) {
    if (!arrowObj)
        return;
    // The collider's own node comes first, so the arrow follows the very part it struck; then the
    // arrow root, then the whole target.
    engine::Node* holder = collider           ? &collider->node()
                           : m_transArrowRoot ? m_transArrowRoot.get()
                                              : m_objShape.get();
    arrowObj->node().setParent(holder);
}
