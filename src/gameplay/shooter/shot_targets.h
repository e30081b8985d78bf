#pragma once

#include <optional>

namespace engine {
class Collider;
}
class TargetManager;

/// What a shot learns of the target that owns a score collider.
struct ShotTarget {
    int id = 0;          ///< `TargetObject::ID`
    int scoreIndex = -1; ///< The collider's ring, from 0.
    int score = -1;      ///< That ring's points; -1 outside the target's list.
    bool stopsArrow = true;
};

/// The targets of a round, as a shot's rays and hit tests meet them. In a match the round's
/// `TargetManager` answers (`RoundTargets`); the shot asks nothing else of the targets.
class ShotTargets {
public:
    virtual ~ShotTargets() = default;

    /// Some target of the round lets arrows through.
    virtual bool isInteractive(int round) const = 0;
    /// Switches the score colliders of the targets that let arrows through.
    virtual void roundInteractiveCollision(int round, bool enable) = 0;
    /// The target of the round that owns the collider; none for a collider of no target of the round.
    virtual std::optional<ShotTarget> foundTarget(int round, const engine::Collider& collider) const = 0;
    /// The target with that id bursts as a fruit does.
    virtual bool isFruit(int round, int id) const = 0;
};

/// The match's own targets.
class RoundTargets final : public ShotTargets {
public:
    explicit RoundTargets(TargetManager& targetMgr) : targetMgr(targetMgr) {}

    bool isInteractive(int round) const override;
    void roundInteractiveCollision(int round, bool enable) override;
    std::optional<ShotTarget> foundTarget(int round, const engine::Collider& collider) const override;
    bool isFruit(int round, int id) const override;

private:
    TargetManager& targetMgr;
};
