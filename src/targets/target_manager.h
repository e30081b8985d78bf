#pragma once

#include "targets/cached_manager.h"
#include "targets/target_object.h"
#include "targets/treasure/treasure_type.h"

#include <optional>
#include <span>

class BaseField;
class MissCollider;
class PlayerInfo;
class RandomGenerator;
class ShootMediator;
struct ShootData;
class TreasureManager;

/// Builds and holds the targets of one match, and answers for them round by round. A round that has no
/// targets answers as an empty one.
class TargetManager final : public engine::Object, public CachedManager {
public:
    /// Rounds that the match never plays.
    static constexpr int signRound = -1;
    static constexpr int treasureRound = -2;

    /// What the targets need of the match that they are built for.
    struct Match {
        PlayerInfo* player = nullptr;
        RandomGenerator* globalRandom = nullptr;
        engine::Ref<engine::Node> targetRoot;
    };

    /// With a mediator, replaces the current manager and its targets by a new one. Gives the current one,
    /// which is null before the first match.
    static TargetManager* Instance(ShootMediator* mediator = nullptr);

    // Building. What is wrong with a row is logged, and the rest is built without it.

    /// Builds everything that the field row asks for, for a match.
    void load(Match forMatch, const ProFieldDataCfg& fieldCfg);
    /// Builds a row and its children into a round, under the target root when there is no parent.
    TargetObject* LoadTree(const ProTargetDataCfg& cfg, engine::Node* parentTrans, int round,
                           std::string_view markable);
    /// The same, and then the row's chain of successors.
    void smartLoadTree(const ProTargetDataCfg& targetCfg, engine::Node* parent, int round,
                       std::string_view markable);
    void ClearAll();

    // Rounds

    void showRoundTarget(int round);
    /// The round has no live real target left.
    bool checkRoundTarget(int round) const { return foundRealTarget(round).empty(); }
    /// Live targets join the next round too; villains stay behind and hostages are rescued.
    void roundToNextRound(int round);
    void PlayRoundAnimations(int round);
    /// Every live real target fires. Gives their number.
    int roundFire(int round);
    void PauseRoundAnim(int round);
    void ResumeRoundAnim(int round);
    void StopRoundAnim(int round);
    void UnFreezeTargets();
    /// Targets with a die rule start afresh at their next show.
    void resetAnimRoundTarget(int round);
    /// Lends the treasure of a kind, or any target, to a round that has targets of its own.
    void switchRoundTarget(int startRound, int endRound, TreasureType customizeType);
    void switchRoundTarget(TargetObject& to, int tarRound);

    // Finding

    /// Every target of the round, dead or alive, in the order in which they joined it.
    std::span<TargetObject* const> targetsOf(int round) const;
    /// The live real ones.
    std::vector<TargetObject*> foundRealTarget(int round) const;
    /// The target that owns a score collider, or null.
    TargetObject* foundTarget(int round, const engine::Collider* collider) const;
    /// The target with that `TargetObject::ID`, or null.
    TargetObject* FindObject(int round, int id) const;
    /// Widens `min` and `max` to take in the scores of a group.
    static void getScoreRange(int group_id, int& min, int& max);

    // Shots

    /// Some target of the round lets arrows through.
    bool isInteractive(int round) const;
    /// Switches the score colliders of those that do.
    void roundInteractiveCollision(int round, bool enable);
    /// A bomb went off at `pos`: it kills the villains and hurts the hostages of the current round that stand
    /// nearer than `distance`, and adds each one's explosion score to the shot.
    void BumbExplode(engine::Vec3 pos, float distance, const PlayerInfo& pInfo, ShootData& shot);
    /// Does nothing: the other targets' colliders always stay on.
    void roundCollision(int /*round*/, bool /*enable*/) {}

    /// As far as the tracking camera may go.
    float Max_Tractor_Z() const { return Max_Target_Z + 20; }

    float Max_Target_Z = 0;
    /// Of the real targets; 0 while there is none.
    float Min_Target_Z = 0;

private:
    using Targets = std::vector<TargetObject*>;

    Targets liveTargetsOf(int round) const;

    // Building, step by step
    void LoadMarkTargets(std::string_view markable);
    void loadTreasure(TreasureManager& tm);
    void loadRounds(std::string_view markable);
    const std::vector<ProTargetGroupCfg>* GetTargetIDs(std::string_view strGroupId, int index) const;
    void loadById(int id, engine::Node* parent, int round, std::string_view markable);
    void enlist(TargetObject& target, int round);
    void measure(const TargetObject& target, const engine::Node* parent);
    void loadChildRows(const TargetObject& target, int round, std::string_view markable);
    void loadWaves(const TargetObject& target, int round, std::string_view markable);
    void postProcessIfLoadFinished(std::string_view markable, BaseField* field_env);
    /// Gives the target the planar shadow and the highlight that the device affords, and greys a distance
    /// sign whose distance the mark text leaves out.
    static void dressForDevice(const TargetObject& target, std::string_view markable,
                               const BaseField* field_env);
    void linkSuccessor(TargetObject& target);
    void sortRandomTargets();

    ShootMediator* mediator = nullptr;
    Match match;
    std::vector<std::unique_ptr<TargetObject>> targets;
    std::map<int, Targets> roundTargets;
    std::map<int, Targets> roundRandomTargets; ///< The show-one-at-random targets not yet seen down.
    Targets waitTargets;                       ///< Those that have been, which take turns to stand up.
    std::size_t mCurRandomIdx = 0;
    std::map<TreasureType, TargetObject*> treasureTargets;
    std::vector<ProRoundFactorGCfg> mRoundGroup;
    std::vector<int> rowsBeingBuilt; ///< Outermost first. A row that turns up here again is in a cycle.
    engine::Ref<MissCollider> missColl;
};
