/*
 * Ties a trail renderer to the particles' life: each way of playing shows it, and stopping hides
 * it. The timer of `playParticles` calls the virtual `StopEff`, so it ends the trail too.
 */
#include "targets/effects/arrow_fx_delay.h"
#include "engine/assets/fields.h"

#include "engine/render/renderers/trail_renderer.h"

void ArrowFxDelay::describe(engine::Fields& fields) {
    DelayDisable::describe(fields);
    fields("mRenderer", mRenderer);
}

void ArrowFxDelay::PlayEff(engine::Vec3 pos, bool /*local*/) {
    DelayDisable::PlayEff(pos, false);
    showTrail(true);
}

void ArrowFxDelay::PlayEff(engine::Node* parent) {
    // The depth `z` is not applied on this path.
    node().setParent(parent, engine::Keep::LocalPose);
    playParticles();
    showTrail(true);
}

void ArrowFxDelay::StopEff() {
    DelayDisable::StopEff();
    showTrail(false);
}

void ArrowFxDelay::showTrail(bool shown) {
    if (mRenderer)
        mRenderer->setEnabled(shown);
}
