/*
 * Collects the particle systems below the node on waking, then has a routine set the sideways
 * speed of their live particles from the activated wind.
 */
#include "gameplay/field/wind_effect.h"

#include "engine/render/particles/particle_system.h"
#include "gameplay/field/wind_manager.h"

namespace {

constexpr engine::Frames framesBetweenSystems{3};

} // namespace

void WindEffect::awake() {
    for (engine::ParticleSystem* system :
         node().getAllInChildren<engine::ParticleSystem>(engine::Search::All))
        windParticles.emplace_back(system);
}

void WindEffect::start() {
    blow();
}

void WindEffect::blow() {
    if (!windParticles.empty())
        startRoutine(coEffectOnWind());
}

engine::Routine WindEffect::coEffectOnWind() {
    // Read once, before any wait, so one pass uses one wind throughout: an activated x of 1.5
    // gives every particle 3.
    const float windX = WindManager::Instance().getActivatedWind().x;
    for (std::size_t index = 0; index < windParticles.size(); ++index) {
        if (engine::ParticleSystem* system = windParticles[index].get())
            for (engine::Particle& particle : system->particles())
                particle.velocity.x = REV_WIND_FORCE * windX;
        if (index + 1 < windParticles.size())
            co_yield framesBetweenSystems;
    }
}
