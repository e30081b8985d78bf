/*
 * Places an effect, starts its particles and books their stop `delay` seconds later. Subclasses
 * can reuse `playParticles` without the placing.
 */
#include "targets/effects/delay_disable.h"
#include "engine/assets/fields.h"

#include "engine/render/particles/particle_system.h"

void DelayDisable::describe(engine::Fields& fields) {
    fields("delay", delay)("z", z)("EnableZ", EnableZ)("mPs", mPs);
}

void DelayDisable::PlayEff(engine::Vec3 pos, bool local) {
    // Replaced before the space is chosen, so `z` is a local depth or a world depth, depending on
    // `local`.
    if (EnableZ)
        pos.z = z;
    if (local)
        node().setLocalPosition(pos);
    else
        node().setPosition(pos);
    playParticles();
}

void DelayDisable::playParticles() {
    for (const engine::Ref<engine::ParticleSystem>& system : mPs)
        if (system)
            system->play();
    // With no systems listed, no stop is booked.
    if (!mPs.empty())
        invoke("StopEff", delay, [this] { StopEff(); });
}

void DelayDisable::StopEff() {
    for (const engine::Ref<engine::ParticleSystem>& system : mPs)
        if (system)
            system->stop();
}
