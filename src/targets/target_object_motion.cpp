/*
 * Shows a target for a round and drives its animations from then on. Activate applies the
 * attributes, lets a successor take over from a dead target, and otherwise starts the control
 * animation and either stands the target up or resumes it. For pausing, resuming and stopping,
 * aniPlayer is asked first, and the separate clips are used only when it does not take the call.
 * The flags dead, waiting and animFirstPlay carry the state from one call to the next, so the
 * order in which they are read and set matters.
 */
#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "framework/scene/kiln_anim_utility.h"
#include "targets/motion/animation_ext.h"
#include "targets/motion/animation_player.h"
#include "targets/motion/physical_target.h"
#include "targets/motion/round_animation.h"
#include "targets/motion/target_rigidbody.h"
#include "targets/target_object.h"
#include "targets/terrorists/target_terrorist.h"

namespace {

/// Below this many seconds the control animation's start delay counts as none.
constexpr float noStartDelay = 0.01f;

// The enum's value is the index, so the names must stand in the same order as the values of
// TargetObjAniState.
std::string_view stateNameOf(TargetObjAniState anim) {
    static constexpr std::string_view names[] = {"idle", "reaction", "hit", "death", "wait", "explorsion"};
    return names[static_cast<int>(anim)];
}

} // namespace

void TargetObject::Activate() {
    // This has to come before the test of dead, because the attributes can revive the target or
    // take it out of play.
    showByAttributes();
    if (dead) {
        if (dieRule() == TargetDieAttribs::NextRoundReborn && nextTarObj)
            handOverToSuccessor();
        return;
    }
    // A successor stays parked until its predecessor hands over and clears prevTarObj.
    if (prevTarObj)
        return;
    runControlAnimation();
    if (animFirstPlay) {
        if (waiting)
            PlayAnimation(TargetObjAniState::idle);
        waiting = false;
        if (m_terrorist)
            m_terrorist->Appear(*this);
    } else {
        ResumeAnimation();
    }
    // Only a show that gets this far uses up the first play. A dead or parked target returns
    // earlier and keeps it.
    animFirstPlay = false;
}

void TargetObject::showByAttributes() {
    const int attributes = viewAttribute();
    // This test and the next compare the whole value, so they match only when no other flag is
    // set. Combined flags fall through to the hasAttribute branches.
    if (attributes == TargetAttribs::ExistByRound) {
        dead = true;
        node().setActive(false);
    } else if (attributes == TargetAttribs::ExistAlways) {
        dead = false;
        node().setActive(true);
    } else if (hasAttribute(TargetAttribs::RebornNextRound)) {
        // Only a dead target or a first show gets its full life back. One that survived the last
        // round goes on with the lives it has left.
        if (dead || animFirstPlay) {
            dead = false;
            m_life = m_targetData.Life;
            node().setActive(true);
        }
    } else if (!hasAttribute(TargetAttribs::IsPenetrative)) {
        // The node simply follows the dead flag here. A dead penetrative target matches no branch,
        // since OnCollider hides it after its death animation.
        node().setActive(!dead);
    } else if (!dead) {
        node().setActive(true);
    }
}

void TargetObject::handOverToSuccessor() {
    TargetObject& successor = *nextTarObj;
    // Both links are cut before the successor is activated: with prevTarObj still set its Activate
    // would return early, and clearing nextTarObj makes the handover happen once.
    nextTarObj = nullptr;
    successor.prevTarObj = nullptr;
    successor.placeAsRow(false);
    successor.Activate();
}

void TargetObject::runControlAnimation() {
    if (!m_aniEventCtrl || CommonDefines::IsEmptyString(getCtrlAnimName()))
        return;
    const std::string state = getCtrlAnimName();
    if (animFirstPlay) {
        KilnAnimUtility::ResetPlay(m_aniEventCtrl.get(), state);
        if (std::abs(m_targetData.CtrlAniStartDelay) < noStartDelay) {
            AniEventCtrlPlay();
        } else {
            // At speed 0 the clip has begun but stands at its start until the delay has passed and
            // AniEventCtrlPlay gives it the row's speed.
            KilnAnimUtility::SetSpeed(m_aniEventCtrl.get(), state, 0);
            engine::Ref<TargetObject> self(*this);
            m_ctrlDelayCall = engine::tween::delayedCall(node(), m_targetData.CtrlAniStartDelay, [self] {
                if (!self)
                    return;
                // The finished call is dropped first, so that a later pause or resume does not
                // reach for it.
                self->m_ctrlDelayCall = {};
                self->AniEventCtrlPlay();
            });
        }
        return;
    }
    // A target that is reborn starts its path again each round; others go on from where they were.
    if (hasAttribute(TargetAttribs::RebornNextRound))
        KilnAnimUtility::ResetPlay(m_aniEventCtrl.get(), state);
    // PauseAnimation holds a start delay that is still running, and this lets it run on.
    m_ctrlDelayCall.resume();
    if (animPlayed)
        KilnAnimUtility::SetSpeed(m_aniEventCtrl.get(), state, m_targetData.CtrlAniSpeed);
}

void TargetObject::AniEventCtrlPlay() {
    animPlayed = true;
    KilnAnimUtility::SetSpeed(m_aniEventCtrl.get(), getCtrlAnimName(), m_targetData.CtrlAniSpeed);
}

std::string TargetObject::getCtrlAnimName() const {
    if (!m_aniEventCtrl)
        return {};
    std::string name = m_targetData.CtrlAniFileName;
    // A row without a name uses the component's default clip.
    if (CommonDefines::IsEmptyString(name) && m_aniEventCtrl->defaultClip())
        name = m_aniEventCtrl->defaultClip()->name();
    // What remains is the text after the last separator of either kind: "a@b#c" first becomes
    // "b#c" and then "c", and a name without separators stays whole.
    for (const char separator : {'@', '#'})
        if (const auto at = name.rfind(separator); at != std::string::npos)
            name = name.substr(at + 1);
    return name;
}

void TargetObject::Idle() {
    // The waiting flag makes Idle and PlayWait act only on a change, so calling either twice does
    // not restart its animation.
    if (waiting)
        PlayAnimation(TargetObjAniState::idle);
    waiting = false;
}

void TargetObject::Wait() {
    dead = false;
    node().setActive(true);
    PlayWait();
}

void TargetObject::PlayWait() {
    if (!waiting)
        PlayAnimation(TargetObjAniState::wait);
    waiting = true;
}

void TargetObject::PlayAim() {
    KilnAnimUtility::SafePlay(m_aniHitDeath.get(), "aim");
}

float TargetObject::PlayAnimation(TargetObjAniState anim, engine::Vec3 hitPos, engine::Vec3 hitDir) {
    // The terrorist is told before any of the early returns below, so it reacts even when no
    // animation is played. Its death also sets dead here, which covers callers that do not pass
    // through OnCollider, such as ExplodeHit.
    if (m_terrorist && anim == TargetObjAniState::hit) {
        m_terrorist->Hit();
    } else if (m_terrorist && anim == TargetObjAniState::death) {
        dead = true;
        m_terrorist->Death();
    }
    if (aniPlayer) {
        // While shatter mode is shown the player gets no animations from here; takeShatterDamage
        // starts the death itself.
        if (IsShowShatter())
            return 0;
        // A length of 0 means that the player had nothing to show, and the hit and death clip is
        // tried instead.
        if (const float seconds = aniPlayer->PlayAnimation(anim, hitPos, hitDir); seconds > 0)
            return seconds;
    }
    if (!m_aniHitDeath)
        return 0;
    // The shift must be read from the carrier before the clip is reset and played again below.
    if (anim == TargetObjAniState::hit && bStayWhenHited)
        keepLastHitsShift();
    KilnAnimUtility::SafeResume(m_aniHitDeath.get());
    KilnAnimUtility::Reset(m_aniHitDeath.get());
    const float seconds = KilnAnimUtility::SafePlay(m_aniHitDeath.get(), stateNameOf(anim));
    if (anim == TargetObjAniState::hit && bWaitWhenHited)
        waiting = true;
    return seconds;
}

void TargetObject::keepLastHitsShift() {
    engine::Node& carrier = m_aniHitDeath->node();
    // The rest position is taken at the first hit only, so that hit shifts nothing and later ones
    // measure from the same point.
    if (!hit)
        hitOriginal = carrier.localPosition();
    hit = true;
    // The carrier's offset moves over to the target's node. With the node at x 5, the carrier at 3
    // and its rest at 1, the node goes to 7 and the carrier back to 1, so the next hit starts
    // where the last one ended.
    node().setLocalPosition(node().localPosition() + carrier.localPosition() - hitOriginal);
    carrier.setLocalPosition(hitOriginal);
}

void TargetObject::PlayRoundAnimations(int round) {
    for (const engine::Ref<RoundAnimation>& animation : m_roundAnims)
        if (animation)
            animation->PlayRoundAnim(round);
}

void TargetObject::pauseMotion(bool paused) {
    for (const engine::Ref<RoundAnimation>& animation : m_roundAnims)
        if (animation)
            animation->IsPause = paused;
    for (const engine::Ref<AnimationExt>& animation : m_animExts)
        if (animation)
            animation->IsPause = paused;
    holdThrown(paused);
}

void TargetObject::holdThrown(bool held) {
    // A thrown target's flight and waits stand still while its motion is kinematic.
    for (const engine::Ref<PhysicalTarget>& thrown : m_physicalTargets)
        if (thrown)
            if (TargetRigidbody* motion = thrown->node().get<TargetRigidbody>())
                motion->isKinematic = held;
}

void TargetObject::PauseAnimation() {
    // When the player reports that it took the pause, the clips, the terrorist and the start delay
    // are left alone.
    if (aniPlayer && aniPlayer->PauseAnimation())
        return;
    KilnAnimUtility::SafePause(m_aniEventCtrl.get());
    KilnAnimUtility::SafePause(m_aniHitDeath.get());
    if (m_terrorist)
        m_terrorist->IsPause = true;
    // The list may also hold the two clips handled above, which are passed over here.
    for (const engine::Ref<engine::Animation>& animation : m_aniEventCtrls)
        if (animation != m_aniEventCtrl && animation != m_aniHitDeath)
            KilnAnimUtility::SafePause(animation.get());
    pauseMotion(true);
    m_ctrlDelayCall.pause();
}

void TargetObject::ResumeAnimation() {
    if (aniPlayer && aniPlayer->ResumeAnimation())
        return;
    if (m_aniEventCtrl)
        KilnAnimUtility::SetSpeed(m_aniEventCtrl.get(), getCtrlAnimName(), m_targetData.CtrlAniSpeed);
    KilnAnimUtility::SafeResume(m_aniHitDeath.get());
    if (m_terrorist)
        m_terrorist->IsPause = false;
    for (const engine::Ref<engine::Animation>& animation : m_aniEventCtrls)
        if (animation != m_aniEventCtrl && animation != m_aniHitDeath)
            KilnAnimUtility::SafeResume(animation.get());
    pauseMotion(false);
}

void TargetObject::StopAnimation() {
    if (aniPlayer && aniPlayer->StopAnimation())
        return;
    KilnAnimUtility::SafeStop(m_aniHitDeath.get());
    KilnAnimUtility::SafeStop(m_aniEventCtrl.get());
    for (const engine::Ref<engine::Animation>& animation : m_aniEventCtrls)
        KilnAnimUtility::SafeStop(animation.get());
    // Only thrown targets are held on a stop; the IsPause flags of the other motion components
    // stay as they are.
    holdThrown(true);
}

void TargetObject::UnFreezeTargets() {
    for (const engine::Ref<PhysicalTarget>& thrown : m_physicalTargets)
        if (thrown)
            thrown->UnFreeze();
}
