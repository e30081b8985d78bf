#pragma once

#include "engine/render/particles/particle_settings.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/mesh.h"

#include <span>

namespace engine {

struct Particle {
    Vec3 position; ///< In the world or the node's space, as `worldSpace` says; so is the velocity.
    Vec3 velocity;
    Vec3 tumbleAxis;
    Color color;
    float size = 1;
    float rotation = 0;
    float spin = 0;
    float age = 0;
    float lifetime = 1;
};

/// Sparks, dust, smoke and debris. It is its own renderer.
///
/// `play`, `stop` and `pause` reach the systems below its node too. Deactivating the node clears it.
class ParticleSystem final : public Renderer,
                             public ParticleEmission,
                             public ParticleMotion,
                             public ParticleLook {
public:
    void describe(Fields& fields) override;

    /// Starts emitting from the beginning, or goes on after a pause. A looping system that plays is left
    /// alone.
    void play();
    /// Ends the emission; the particles live out their lives.
    void stop();
    void pause();
    void clear() { live.clear(); }

    /// Emitting, or with particles alive, and not paused.
    bool isPlaying() const { return !paused && (emitting || !live.empty()); }
    std::span<Particle> particles() { return live; }

    Bounds bounds() const override;
    Geometry geometry(const Node& eye) override;
    std::string_view defaultShader() const override { return "Particles/Alpha"; }

    bool playOnAwake = true;

private:
    /// A particle as it shows now, in the world.
    struct Appearance {
        Vec3 position;
        Vec3 velocity;
        float size = 1;
        Color color;
    };

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    void begin();
    void advance(float seconds);
    void moveParticles(float seconds);
    void emitOver(float seconds);
    void emit(int count);

    /// From the particles' space, and back for a direction.
    Mat4 toWorld() const;
    Vec3 fromWorld(Vec3 vector) const;

    Appearance appearance(const Particle& particle, const Mat4& world) const;
    void addParticle(const Particle& particle, const Appearance& look, const Node& eye);
    void addTumbling(const Particle& particle, const Appearance& look);

    std::vector<Particle> live;
    bool emitting = false;
    bool paused = false;
    float clock = 0; ///< Seconds into the duration; negative during the delay.
    float owed = 0;  ///< The part of a particle that the rate has yet to emit.
    Mesh drawn{Mesh::Use::Changing};
};

} // namespace engine
