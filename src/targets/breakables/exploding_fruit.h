#pragma once

#include "targets/motion/animation_player.h"

#include <optional>

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
} // namespace engine

/// A fruit that bursts, with a splash, into the children of its nodes "Parts inner" and "Parts common".
class ExplodingFruit : public AnimationPlayer {
public:
    /// Fruit that is hit together bursts this many seconds apart.
    static constexpr float ExplodeInterval = 0.1f;

    void describe(engine::Fields& fields) override;

    /// Bursts when its turn has come, unless it already has.
    void Explode(std::optional<engine::Vec3> forceVector = std::nullopt);
    /// Makes it whole again.
    void Reset();

    float reaction() override;
    float hit(engine::Vec3 hitPos, engine::Vec3 hitDir) override;
    float death(engine::Vec3 hitPos, engine::Vec3 hitDir) override;

protected:
    bool hasExploded = false;

private:
    struct Part {
        engine::Ref<engine::Node> node;
        engine::Vec3 origPosition;
        engine::Quat origRotation;
    };

    void awake() override;
    float burstForward();
    engine::Routine explodeInTurn(std::optional<engine::Vec3> forceVector);
    void explode(std::optional<engine::Vec3> forceVector);
    void scatter(engine::Node& part, engine::Vec3 base, float strength) const;
    void showWhole(bool shown);
    void Deactivate();

    float destroyAfterSeconds = 4;
    float defaultExplosionForce = 300;
    engine::Ref<engine::Node> splashEffect;
    engine::Ref<engine::ParticleSystem> splashParticle;
    engine::Ref<engine::Collider> extra_simple_c;

    engine::Ref<engine::Node> partsInnerRoot;
    engine::Ref<engine::Node> partsCommonRootTransform;
    std::vector<engine::Ref<engine::AudioSource>> splashSounds;
    std::vector<Part> parts;
    static float lastExplodTime;
};
