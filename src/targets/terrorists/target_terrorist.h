#pragma once

#include "engine/scene/node.h"

class TargetObject;

/// Makes a target a villain or a hostage. A `TerroristController` on its parent decides when it attacks.
/// It sends "BulletHit" when it hits the player, and "HitHostage" when a hostage is hit.
class TargetTerrorist final : public engine::Component {
public:
    enum class TargetType { Gun, Bomb, Hostage, Boxer };

    void describe(engine::Fields& fields) override;

    /// Begins, as the target `to`.
    void Appear(TargetObject& to);
    bool IsDead() const;

    // What happens to it

    void Hit();
    /// What it has already fired flies on.
    void Death();
    /// A bomb went off nearby, which kills a villain and hurts a hostage.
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

    TargetType type = TargetType::Gun;
    int explodeHitScore = 0;
    bool IsPause = false;

private:
    engine::Routine punch();
    engine::Routine shoot();
    engine::Routine lobBomb();
    engine::Routine leaveAfter(float seconds);

    engine::Ref<engine::Node> bullet;
    engine::Ref<TargetObject> targetObj;
    bool isBulletFlying = false;
};
