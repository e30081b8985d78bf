#pragma once

#include "data/messages/table_rows.h"
#include "data/shared_enums.h"
#include "gameplay/match/statistic.h"

#include <map>
#include <vector>

struct PlayerParameter;
struct ShootResult;
namespace QV::Data {
class ItemEffectProxy;
}

/// The state of one match: what the player shoots with, and how far they have come.
class PlayerInfo {
public:
    /// The value of an effect that is not in force.
    static constexpr int NoEffect = -1;

    /// The match that the profile's round parameters describe, on the level that they name.
    static std::shared_ptr<PlayerInfo> CreateSimulate();
    /// The same from its parts. Without a level row the match has no end rule of its own.
    static std::shared_ptr<PlayerInfo> CreateSimulate(const PlayerParameter& param,
                                                      const QV::Data::ItemEffectProxy* effects,
                                                      const ProChallengeData* challenge);

    int totalArrowCnt() const { return initedArrowCnt + rewardArrowCnt; }
    int totalLife() const { return initedLife + rewardArrowCnt; }

    /// Throws before the first shot.
    ShootData& curShoot() const { return roundRecorder.getCurRound(); }
    void setCurShoot(std::shared_ptr<ShootData> shot) { roundRecorder.addRound(std::move(shot)); }
    /// The current shot's last hit, or null, also before the first shot.
    const ShootResult* getFinalShoot() const;

    /// The largest for Zoom, the sum for the others; `NoEffect` for a type that is not applied.
    int getItemEffectValue(Enum_EffectType type) const;
    /// The pace of the draw, as a share of the clip's own.
    float DrawBowSpeed() const;
    float ArrowSpeed() const;
    /// What the wind is weakened to; 0 without the effect.
    float WindPowerRate() const;

    /// Extra arrows, or lives, from the level's entry and from revives.
    static inline int rewardArrowCnt = 0;

    int arm_id = 0, bow_id = 0, crosshair_id = 0, arrow_id = 0;
    int choosenFieldID = 0; ///< The level.
    int seed = 0;
    int initedArrowCnt = 0;
    int initedSeconds = 0;
    Hand curHand = Hand::RightHand;
    GameMode mode = GameMode::Play;
    Statistic roundRecorder;
    int curRound = 0;
    int maxRound = 0;
    int curArrow = 0; ///< Arrows used.
    int curScore = 0;
    Enum_ConstraintType ConstraintType = Enum_ConstraintType::Count;
    float startTime = 0;               ///< When the round's clock started, in game time; 0 while it stands.
    std::vector<float> roundIntervals; ///< The seconds allowed for each round of a time-round level.
    int curLife = 0;                   ///< Lives lost.
    int initedLife = 0;
    float arrowSpeedFactor = 0; ///< The current shot's speed, before item effects.

private:
    /// Applies the first configured row of each type of effect. A type without a row stays unapplied.
    void simulateEquip(const QV::Data::ItemEffectProxy* effects);
    void takeConstraint(const ProChallengeData& challenge);

    std::map<Enum_EffectType, std::vector<ProItemEffect>> applied;
};
