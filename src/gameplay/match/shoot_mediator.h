#pragma once

#include "data/data_core.h"
#include "engine/mvc/mediator.h"
#include "engine/scene/routine.h"
#include "framework/util/random_generator.h"
#include "gameplay/match/medal_scores.h"
#include "gameplay/match/player_info.h"

#include <functional>

class ShootView;

/// The referee of a match: it totals each shot, moves from round to round, and decides the medal.
class ShootMediator final : public engine::mvc::Mediator {
public:
    /// The arrows left at which a player who is falling short has the revive video loaded.
    static constexpr int PreloadRelifeVideoArrowCount = 3;

    ShootMediator(std::string name, engine::Ref<engine::Node> viewNode);

    std::vector<std::string_view> Interests() const override;
    void HandleNotification(const engine::mvc::Notification& notification) override;

    ShootView& view() const { return *shootView; }
    const ProChallengeData& challenge() const { return level; }
    PlayerInfo& CurPlayer() const { return *player; }
    const std::shared_ptr<PlayerInfo>& sharedPlayer() const { return player; }
    /// The match's seeded sequence, which the wind and the targets draw from.
    const std::shared_ptr<RandomGenerator>& globalRandom() const { return random; }
    bool IsMatchEnded() const { return decided; }

    /// Whether the shot that is being loosed will end the match.
    bool calculateResult();
    /// The camera has shown the shot.
    void OnTrackCameraFinished();
    /// Totals the shot, and shows what it scored.
    void OnRoundFinished();
    void NextRoundStart();
    /// Decides the medal, once, unless the player is offered a revive first.
    void MatchEnd();

    /// Changes the player's hand and gives the new one.
    Hand onHandChanged();

    /// Stops the match, and says whether it could.
    std::function<bool()> doQuitWork;

private:
    void OnInit();
    void sceneLoadFinished();

    void advanceRound();
    void countArrow();
    bool roundIsCleared() const;
    void showShotResult(int score, bool allShattered);
    static engine::Routine delayCall(engine::Ref<ShootMediator> self, std::function<void()> next);

    void RoundTimeUp();
    void BulletHit();
    void HitHostage();
    static engine::Routine NextTimeRound(engine::Ref<ShootMediator> self);

    bool offerRelife();
    void Relife();
    void storeResult(ShootPhase phase);
    static engine::Routine QuitCoroutine(engine::Ref<ShootMediator> self);
    void abandon();

    engine::Ref<ShootView> shootView;
    ProChallengeData level;
    std::optional<MedalScores> medals;
    std::shared_ptr<PlayerInfo> player;
    bool outOfArrow = false;
    bool matchend = false; ///< What the last end test said.
    bool decided = false;
    float explodeTime = 0; ///< How long the pieces of a shattered target get before the next round.
    std::shared_ptr<RandomGenerator> random;
};
