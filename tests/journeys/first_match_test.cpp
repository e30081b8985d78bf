#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "framework/boot/booted_game.h"
#include "gameplay/match/shoot_view.h"
#include "gameplay/shooter/shooter.h"
#include "tools/playtest/archer.h"

#include <gmock/gmock.h>

// A new player's first match, played through touches alone: the splash, PLAY, then level 1's arrows drawn,
// aimed and loosed until the match has its result.
namespace {

class FirstMatchJourney : public support::BootedGame {
protected:
    static QV::Data::PlayerProxy& profile() { return *RuntimeProxy<QV::Data::PlayerProxy>(); }

    Archer::Outcome playFirstLevel(Archer::Style style) {
        Archer archer(host, runner, {.style = style, .seed = 7});
        boot();
        if (!archer.boot())
            return {.problem = "the splash never offered PLAY"};
        Archer::Outcome outcome = archer.playLevel(1);
        // A won match's success screen stands for a moment before the lobby takes in the medal.
        runSeconds(resultScreenSeconds);
        return outcome;
    }

    static constexpr float resultScreenSeconds = 3;
};

TEST_F(FirstMatchJourney, aNewPlayerWinsTheFirstLevelWithGold) {
    const Archer::Outcome won = playFirstLevel(Archer::Style::Perfect);
    ASSERT_TRUE(won.ended) << won.problem;
    EXPECT_EQ(won.medal, "gold");
    EXPECT_EQ(profile().getMedal(1), ShootPhase::Gold);
    EXPECT_GE(profile().maxlevel(), 1) << "the next level is open";
}

TEST_F(FirstMatchJourney, aMatchOfMissesOnlyEndsAfterItsLastArrowAndFails) {
    const Archer::Outcome lost = playFirstLevel(Archer::Style::Blind);
    ASSERT_TRUE(lost.ended) << lost.problem;
    EXPECT_EQ(lost.medal, "fail");
    EXPECT_EQ(lost.score, 0);
    EXPECT_GT(lost.arrows, 0);
    EXPECT_EQ(profile().shootParam().winLose, WinOrLose::Lose);
    EXPECT_EQ(profile().maxlevel(), 0) << "a loss opens no level";
}

TEST_F(FirstMatchJourney, aNewPlayerWhoOnlyDrawsAndLetsGoHitsTheGold) {
    // At rest the crosshair sits on level 1's target, so a first try that never drags still scores.
    Archer archer(host, runner, {.style = Archer::Style::Perfect, .seed = 7});
    boot();
    ASSERT_TRUE(archer.boot());
    ASSERT_TRUE(archer.enterLevel(1));
    // What each arrow scored, as its round reports it at its end.
    std::vector<int> rings;
    MatchScreens& screens = ShootView::screens;
    screens.roundEnd = [&rings, next = screens.roundEnd](int score) {
        rings.push_back(score);
        if (next)
            next(score);
    };
    for (int arrow = 0; arrow < 3; ++arrow) {
        ASSERT_TRUE(archer.runUntil(
            [] { return Archer::shooter() && Archer::shooter()->Status() == Shooter::Shoot_Status::Idle; },
            10));
        host.fingerDown(Archer::drawStart);
        archer.runFrames(Archer::drawFrames);
        host.fingerUp(Archer::drawStart);
        archer.runSeconds(4);
    }
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_THAT(rings, testing::Each(testing::Ge(9))) << "a shot from rest lands in the gold";
}

} // namespace
