#pragma once

#include "data/messages/table_rows.h"
#include "engine/mvc/mediator.h"
#include "framework/sound/mute_type.h"
#include "sdk/tam_recorder.h"

#include <vector>

class GameView;
namespace QV::Data {
class ChallengeProxy;
class PlayerProxy;
} // namespace QV::Data

/// The lobby's mediator. Each time the lobby is announced it shows what the last match calls for: the map,
/// the result panel, or the lost level again. It starts every match, and keeps the list of levels from
/// ending.
class GameMediator final : public engine::mvc::Mediator {
public:
    /// The first win of this level starts the gift box's animation on the map.
    static constexpr int GiftBoxShowLevel = 3;
    static constexpr int GiftBoxCodeMaxLevel = 8;

    /// The map moves its sign from the level just won to the next one.
    static inline bool IsNewLevel = false;
    /// The next level's entry popup opens by itself.
    static inline bool IsEnterNextLevel = false;
    /// The map plays the gift box's animations.
    static inline bool IsShowGiftBoxAnim = false;

    GameMediator(std::string name, engine::Ref<engine::Node> view);

    std::vector<std::string_view> ListNotificationInterests() const override;
    void HandleNotification(const engine::mvc::Notification& notification) override;

    /// The map; a new player with a heart goes straight into the first level instead.
    void showLevels();
    /// The continue action: the lost level again, or the level after the one won. Without a heart, the map.
    void enterLevel();
    /// Shows the last match's result and uses it up.
    void showWinOrLose();

    /// The levels to show. When the player comes within `EndlessMargin` of the last, the table grows by
    /// copies of the levels from `EndlessFirstCopied` on, until it holds the player's next level.
    static std::vector<ProChallengeData> endlessLevels(QV::Data::ChallengeProxy& levels, int maxlevel);
    static ProChallengeData Duplicate(const ProChallengeData& src);

    /// Switches the music on or off, and returns the new mute flags.
    std::int16_t SwitchBgm();
    /// Switches the sound effects on or off, and returns the new mute flags.
    std::int16_t SwitchSound();
    /// Toggles `flag` in the profile's mute flags. The music hears of its own flag.
    static std::int16_t checkMuteFlag(MuteType flag);

    /// The seed of a new match: from the host's clock and seed and a count of matches, scattered over all of
    /// its bits, so that a retry a few seconds later chooses its groups and wind afresh.
    static int freshSeed();

    static constexpr int EndlessMargin = 30;
    static constexpr int EndlessFirstCopied = 50;

private:
    /// Enters the level, or offers hearts when there are none.
    static void enterWithHeart(const ProChallengeData& cfg);
    /// The steps that start every match. A second start while one loads is ignored.
    static void startLevel(int level, TamRecorder::LevelStatus status);

    /// The lobby's `GameView` (the base class's `view` names the root node).
    engine::Ref<GameView> gameView;
    QV::Data::PlayerProxy* pProxy = nullptr;
    QV::Data::ChallengeProxy* proxy = nullptr;
};
