#pragma once

#include "engine/scene/node.h"

class TargetObject;

/// Makes a target a villain or a hostage. A `TerroristController` on its parent decides when it attacks.
/// It sends "BulletHit" when what it fires reaches the player, and "HitHostage" when a hostage is hit.
class TargetTerrorist final : public engine::Component {
public:
    enum class TargetType { Gun, Bomb, Hostage, Boxer };

    /// Seconds from a boxer's wait animation to its blow.
    static constexpr float punchDelay = 1.17f;
    /// Seconds that a gun's bullet takes to reach the player, and its trail to fade.
    static constexpr float bulletSeconds = 0.5f;
    static constexpr float trailFadeSeconds = 0.3f;
    /// Seconds that a thrown bomb flies, and the height of its arc at the middle.
    static constexpr float bombSeconds = 3;
    static constexpr float bombArcHeight = 2;

    void describe(engine::Fields& fields) override;

    /// Begins, as the target `to`.
    void Appear(TargetObject& to);
    /// Also before it has begun, and once its target is gone.
    bool IsDead() const;

    // What happens to it

    void Hit();
    /// What it has already fired flies on.
    void Death();
    /// A bomb went off at `pos`, which kills a villain and hurts a hostage.
    void ExplodeHit(engine::Vec3 pos);
    /// Its round is over. A live hostage says thanks and leaves.
    void Save();

    // The steps of an attack. The animations give their length in seconds.

    void PlaySound() const;
    float PlayWait();
    void Fire();
    float PlayIdle();
    /// Counts only the time in which it is not paused.
    engine::Routine waitForSeconds(float seconds);

    bool bulletFlying() const { return isBulletFlying; }

    TargetType type = TargetType::Gun;
    int explodeHitScore = 0;
    bool IsPause = false;

private:
    bool isHostage() const { return type == TargetType::Hostage; }
    void scream() const;
    void shoot(engine::Node& shot);
    void lobBomb(engine::Node& shot);
    /// The projectile is back, at its thrower if it still has one.
    void land(engine::Node& shot, bool shown);

    engine::Ref<engine::Node> bullet;
    engine::Ref<TargetObject> targetObj;
    bool isBulletFlying = false;
};

/// Waits for `seconds` of game time, not counting the frames in which `terrorist` is paused.
engine::Routine terroristWait(float seconds, engine::Ref<TargetTerrorist> terrorist);
