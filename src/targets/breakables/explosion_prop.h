#pragma once

#include "engine/scene/node.h"

#include <array>
#include <span>

namespace engine {
class Animation;
class AudioSource;
class Light;
class ParticleSystem;
class Renderer;
} // namespace engine

/// A prop of the field that blows up: its whole model gives way to an exploding one, with fire, smoke,
/// sparks, a bang, a scorch mark and a flash that fades. The barrel, the crate and the propane tank are
/// this one prop with their own names and values; `Explosion` is the blast alone, played from the keys.
class ExplosionProp : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Swaps the whole model for the exploding one and sets the blast off.
    void Explode();

protected:
    /// What sets one prop apart from another.
    struct Look {
        std::string_view whole;      ///< The field of the whole model; empty for a blast without one.
        std::string_view broken;     ///< The field of the exploding model.
        std::string_view brokenAnim; ///< The state of the exploding model's animation.
        float fadeStart = 15;        ///< The flash's brightness when the blast begins.
        float minAnimSpeed = 1, maxAnimSpeed = 1;
        bool hasWoodPieces = false; ///< Its splinters show the other half of their texture once it blows.
    };

    explicit ExplosionProp(const Look& look);

    /// The particles, the bang, the scorch mark and the flash.
    void playBlast();
    /// Holds the particles and the flash where they are.
    void pauseBlast();

private:
    static constexpr int woodPieceCount = 40;
    static const std::array<std::string, woodPieceCount>& woodPieceNames();

    engine::Routine FadeLight();
    std::array<engine::ParticleSystem*, 4> particles() const;

    Look look;
    engine::Ref<engine::Node> whole;
    engine::Ref<engine::Node> broken;
    engine::Ref<engine::ParticleSystem> ExplodeVideoParticles;
    engine::Ref<engine::ParticleSystem> ExplodeVideoParticles_Ground;
    engine::Ref<engine::ParticleSystem> SmokeParticles;
    engine::Ref<engine::ParticleSystem> SparkParticles;
    engine::Ref<engine::AudioSource> ExplodeAudio;
    engine::Ref<engine::Node> ScorchMark;
    engine::Ref<engine::Light> light;
    std::array<engine::Ref<engine::Renderer>, woodPieceCount> woodPieces;

    // The flash fades from `fadeStart` to `fadeEnd` over `fadeTime` seconds; `t` is how far it has come.
    float fadeStart;
    float fadeEnd = 0;
    float fadeTime = 1;
    float t = 0;
    float pauseTime = 0; ///< Not 0 while the flash is held.
};

class Barrel_Explode final : public ExplosionProp {
public:
    Barrel_Explode();
};

class PropaneTank_Explode final : public ExplosionProp {
public:
    PropaneTank_Explode();
};

/// Its exploding model plays at a speed of its own each time, and its splinters change their look.
class Crate_Explode final : public ExplosionProp {
public:
    Crate_Explode();
};

/// The blast alone, for trying it out: the primary button sets it off, the secondary one holds it.
class Explosion final : public ExplosionProp {
public:
    Explosion();

private:
    void update() override;
};
