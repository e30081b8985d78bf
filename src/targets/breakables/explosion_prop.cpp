/*
 * Plays the explosion of a prop: the whole model gives way to a broken, animated one, and
 * particles, sound, a scorch mark and a fading light go with it. The classes at the end differ
 * mainly in the `Look` they pass, which names their models and animation and sets the light.
 * `Explode` does the swap and ends in `playBlast`, which `Explosion` calls directly. `pauseTime`
 * and `t` link the blast to the light's routine: one halts the fade, the other holds its progress.
 */
#include "targets/breakables/explosion_prop.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/host/input.h"
#include "engine/render/light.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/time.h"
#include "framework/scene/kiln_anim_utility.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

/// Splinters show the half of their texture that is burnt.
constexpr engine::Vec2 burntHalf{0.5f, 0};

} // namespace

// The look supplies the starting value of `fadeStart`, which is then a field like the other fade
// settings.
ExplosionProp::ExplosionProp(const Look& look) : look(look), fadeStart(look.fadeStart) {}

void ExplosionProp::describe(engine::Fields& fields) {
    // A look without a model name gets no model fields, and `Explode` skips the references left
    // empty.
    if (!look.whole.empty())
        fields(look.whole, whole)(look.broken, broken);
    fields("ExplodeVideoParticles", ExplodeVideoParticles)(
        "ExplodeVideoParticles_Ground", ExplodeVideoParticles_Ground)("SmokeParticles", SmokeParticles)(
        "SparkParticles", SparkParticles)("ExplodeAudio", ExplodeAudio)("ScorchMark", ScorchMark)(
        "light", light)("fadeStart", fadeStart)("fadeEnd", fadeEnd)("fadeTime", fadeTime);
    if (look.hasWoodPieces)
        for (int i = 0; i < woodPieceCount; ++i)
            fields(woodPieceNames()[static_cast<std::size_t>(i)], woodPieces[static_cast<std::size_t>(i)]);
}

const std::array<std::string, ExplosionProp::woodPieceCount>& ExplosionProp::woodPieceNames() {
    // Built once, on the first call. The numbers count from 1 and are padded to two digits: index
    // 0 gives "WoodPiece_01".
    static const auto names = [] {
        std::array<std::string, woodPieceCount> all;
        for (int i = 0; i < woodPieceCount; ++i)
            all[static_cast<std::size_t>(i)] = fmt::format("WoodPiece_{:02}", i + 1);
        return all;
    }();
    return names;
}

void ExplosionProp::Explode() {
    if (whole)
        whole->setActive(false);
    if (broken) {
        // Shown before its animation is started.
        broken->setActive(true);
        KilnAnimUtility::SafePlay(broken->get<engine::Animation>(), look.brokenAnim,
                                  engine::random::range(look.minAnimSpeed, look.maxAnimSpeed), 0);
    }
    for (const engine::Ref<engine::Renderer>& piece : woodPieces)
        if (piece)
            if (const std::shared_ptr<engine::Material> material = piece->ownMaterial())
                material->setTextureOffset("_MainTex", burntHalf);
    playBlast();
}

// An entry is null where the prop has no such system, so callers check each one.
std::array<engine::ParticleSystem*, 4> ExplosionProp::particles() const {
    return {ExplodeVideoParticles.get(), ExplodeVideoParticles_Ground.get(), SmokeParticles.get(),
            SparkParticles.get()};
}

void ExplosionProp::playBlast() {
    for (engine::ParticleSystem* system : particles())
        if (system)
            system->play();
    if (ExplodeAudio)
        ExplodeAudio->play();
    if (ScorchMark)
        ScorchMark->setActive(true);
    // Cleared before the routine starts, so a blast played after a pause lets the light fade
    // again.
    pauseTime = 0;
    startRoutine(FadeLight());
}

void ExplosionProp::pauseBlast() {
    for (engine::ParticleSystem* system : particles())
        if (system)
            system->pause();
    // The fade routine keeps running but stops adding time, so the light holds its brightness.
    pauseTime = 1;
}

engine::Routine ExplosionProp::FadeLight() {
    // A `fadeTime` of 0 skips the loop, so the division below never meets it.
    while (t < fadeTime) {
        if (pauseTime == 0)
            t += engine::time::delta();
        // With `fadeStart` 30, `fadeEnd` 0 and `fadeTime` 2, a `t` of 0.5 gives 22.5. The last
        // frame usually overshoots `fadeTime`; the clamp makes it land exactly on `fadeEnd`.
        if (light)
            light->intensity = fadeStart + std::clamp(t / fadeTime, 0.0f, 1.0f) * (fadeEnd - fadeStart);
        if (t >= fadeTime)
            break;
        co_yield engine::nextFrame;
    }
    // `t` is a member and outlives the routine, so it is set back for the next blast.
    t = 0;
}

Barrel_Explode::Barrel_Explode()
    : ExplosionProp({.whole = "Barrel",
                     .broken = "BarrelExplode",
                     .brokenAnim = "BarrelExplodeAnim",
                     .fadeStart = 15}) {}

PropaneTank_Explode::PropaneTank_Explode()
    : ExplosionProp({.whole = "PropaneTank",
                     .broken = "PropaneTankExplode",
                     .brokenAnim = "PropaneTankExplodeAnim",
                     .fadeStart = 15}) {}

// Its light starts at twice the value of the barrel's and the tank's, and its break plays at a
// random speed from 0.75 to 1.1.
Crate_Explode::Crate_Explode()
    : ExplosionProp({.whole = "Crate",
                     .broken = "CrateExplode",
                     .brokenAnim = "CrateExplodeAnim",
                     .fadeStart = 30,
                     .minAnimSpeed = 0.75f,
                     .maxAnimSpeed = 1.1f,
                     .hasWoodPieces = true}) {}

Explosion::Explosion() : ExplosionProp({.fadeStart = 30}) {}

// When both inputs come in one frame, the blast starts and is paused at once.
void Explosion::update() {
    if (engine::input::pointerPressed())
        playBlast();
    if (engine::input::keyPressed(engine::Key::Secondary))
        pauseBlast();
}
