#pragma once

#include "data/data_core.h"
#include "engine/mvc/mediator.h"
#include "engine/scene/routine.h"
#include "framework/util/random_generator.h"
#include "gameplay/match/medal_scores.h"
#include "gameplay/match/player_info.h"

#include <functional>

class ShootView;
class TargetManager;

/// The referee of a match: it totals each shot once its camera has shown it, moves from round to round,
/// decides when the match is over and which medal it earns, offers the revive video to a player who ran out
/// of arrows, and writes the result into the profile before the result screen opens.
///
/// It hears "sready" (the shooting root is in place), "free" (the player abandons the match), "ex" (a target
/// shattered; the body is its seconds as a `float`), "Relife", "MatchEnd", "RoundTimeUp", "BulletHit" and
/// "HitHostage". Main thread only.
class ShootMediator final : public engine::mvc::Mediator {
public:
    /// The arrows left at which a player who is falling short has the revive video loaded.
    static constexpr int PreloadRelifeVideoArrowCount = 3;
    /// How long the pieces of the last target fly before the match ends, in seconds.
    static constexpr float finalExplodeTime = 1.3f;
    /// The pause on a broken screen after a life is lost, in seconds.
    static constexpr float brokenScreenSeconds = 1;
    /// How often the result waits for the view to be able to stop the match, in seconds.
    static constexpr float quitRetrySeconds = 1;

    /// Takes the `ShootView` of the view node and the match state from the profile's round parameters.
    ShootMediator(std::string name, engine::Ref<engine::Node> viewNode);

    std::vector<std::string_view> ListNotificationInterests() const override;
    void HandleNotification(const engine::mvc::Notification& notification) override;

    ShootView& view() const { return *shootView; }
    const ProChallengeData& challenge() const { return level; }
    PlayerInfo& CurPlayer() const { return *player; }
    const std::shared_ptr<PlayerInfo>& sharedPlayer() const { return player; }
    /// The match's seeded sequence, which the wind and the targets draw from.
    const std::shared_ptr<RandomGenerator>& globalRandom() const { return random; }
    bool IsMatchEnded() const { return decided; }
    /// What the last end test said.
    bool isMatchEnd() const { return matchend; }
    const std::optional<MedalScores>& medalScores() const { return medals; }

    /// Takes the level that is played. A Condition with fewer than three scores cannot be played: the
    /// entry is abandoned, with no heart spent, and false returned.
    bool takeLevel(const ProChallengeData& row);
    /// The field, the rig and the targets are in place: the match begins at round 0.
    void sceneLoadFinished();

    /// The end test as a shot is loosed: whether this shot will end the match.
    bool calculateResult();
    /// The camera has shown the shot.
    void OnTrackCameraFinished();
    /// Totals the shot, and shows what it scored.
    void OnRoundFinished();
    void NextRoundStart();
    /// Decides the medal, once, unless the player is offered a revive first.
    void MatchEnd();
    /// The revive video was watched: three more arrows, and the match goes on.
    void Relife();

    void RoundTimeUp();
    void BulletHit();
    void HitHostage();

    /// Changes the player's hand and gives the new one.
    Hand onHandChanged();

    /// Stops the match, and says whether it could; the view sets it once it is wired.
    std::function<bool()> doQuitWork;

private:
    void OnInit();
    TargetManager* targets() const;
    bool roundIsCleared() const;
    int shotScore() const;
    bool reachesGoal(int score) const { return medals && medals->endsMatch(score); }
    void advanceRound();
    void countArrow();
    void showShotResult(int score, bool allShattered, std::function<void()> next);
    void storeResult(ShootPhase phase, int reward);

    static engine::Routine delayCall(engine::Ref<ShootMediator> self, std::function<void()> next);
    static engine::Routine NextTimeRound(engine::Ref<ShootMediator> self);
    static engine::Routine QuitCoroutine(engine::Ref<ShootMediator> self);

    engine::Ref<ShootView> shootView;
    ProChallengeData level;
    std::optional<MedalScores> medals; ///< None for a level without a Condition.
    std::shared_ptr<PlayerInfo> player;
    bool outOfArrow = false;
    bool matchend = false;
    bool decided = false;
    float explodeTime = 0; ///< How long the pieces of a shattered target get before the next round.
    std::shared_ptr<RandomGenerator> random;
};
