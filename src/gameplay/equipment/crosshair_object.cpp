/*
 * Plays the crosshair's clips, remembering the last pose so that a repeated request is ignored.
 */
#include "gameplay/equipment/crosshair_object.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "framework/scene/kiln_anim_utility.h"
#include "gameplay/shooter/shooter.h"

void CrosshairObject::describe(engine::Fields& fields) {
    fields("m_anim", m_anim);
}

void CrosshairObject::start() {
    // Differs from idle, so the call below passes the repeat check and really plays.
    mCurStatus = Bow_Anim::intro;
    PlayAnim(Bow_Anim::idle, 1);
}

void CrosshairObject::PlayAnim(Bow_Anim state, float speed) {
    if (state == mCurStatus)
        return;
    mCurStatus = state;
    if (state == Bow_Anim::intro)
        return;
    KilnAnimUtility::SafePlay(m_anim.get(), Shooter::BOW_ANI[static_cast<int>(state)].n, speed, 0);
}

// Leaves mCurStatus alone, so asking PlayAnim for the remembered pose afterwards still does
// nothing.
void CrosshairObject::OnHeadShot(bool onHead) {
    KilnAnimUtility::SafePlay(m_anim.get(), onHead ? "head" : "aim");
}
