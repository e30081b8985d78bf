#include "journeys/screens_journey.h"
#include "screens/results/game_failed_view.h"

// Hearts as a player meets them: a lost match or an abandoned one costs one, the map's counter counts down
// to the next, and the add-hearts popup fills them up again.
namespace {

using journeys::ScreensJourney;
using QV::Data::PlayerProxy;

class HeartsJourney : public ScreensJourney {
protected:
    /// Shoots wide until the match is lost, declining the revive when it is offered.
    void loseMatch() {
        shootAll(false);
        if (showing("GameRelifeView"))
            tapOn("GameRelifeView/panel/close");
        ASSERT_TRUE(runUntil([] { return showing("GameFailedView"); }, 20)) << "the match was not lost";
    }

    /// A player past level 2 enters level 3 from the map and loses it.
    void loseLevelThree() {
        bootToLobby(2);
        waitForMap();
        enterFromMap(3);
        waitForMatch();
        loseMatch();
    }

    /// Leaves the match in hand through the pause button, the quit dialog and the confirmation.
    void abandonMatch() {
        tapOn("ShootRoot/Top/Pause");
        ASSERT_TRUE(runUntil([] { return showing("QuitRoot/Canvas/panel/ShootQuit/home"); }, 3));
        runSeconds(1);
        tapOn("QuitRoot/Canvas/panel/ShootQuit/home");
        ASSERT_TRUE(runUntil([] { return showing("GameQuitView/panel/confirm"); }, 3));
        runSeconds(1);
        tapOn("GameQuitView/panel/confirm");
    }

    static int hearts() { return player().GetHeart(); }
};

TEST_F(HeartsJourney, aLostMatchCostsAHeartAndItsPopupPlaysTheLevelAgain) {
    loseLevelThree();
    EXPECT_EQ(hearts(), PlayerProxy::MaxHeart - 1);
    if (!GameFailedView::showEnterView)
        GTEST_SKIP() << "the failure screen has no entry popup to offer";
    // The failure screen gives way to the lost level's popup, whose play is the retry.
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/play"); }, 8)) << "no retry popup";
    EXPECT_EQ(textOf("EnterLevelView/panel/title"), "STAGE 3");
    tapOn("EnterLevelView/panel/play");
    waitForMatch();
    EXPECT_EQ(playingLevel(), 3);
    EXPECT_TRUE(readyToDraw());
    EXPECT_EQ(hearts(), PlayerProxy::MaxHeart - 1);
}

TEST_F(HeartsJourney, abandoningARetryCostsOneHeartMoreAndEndsOnTheMap) {
    loseLevelThree();
    if (!GameFailedView::showEnterView)
        GTEST_SKIP() << "the failure screen has no entry popup to offer";
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/play"); }, 8)) << "no retry popup";
    tapOn("EnterLevelView/panel/play");
    waitForMatch();
    ASSERT_TRUE(readyToDraw());
    abandonMatch();
    ASSERT_TRUE(runUntil([] { return map() && levelButton(3) && playingLevel() == 0; }, 20)) << "no map";
    EXPECT_EQ(hearts(), PlayerProxy::MaxHeart - 2);
    EXPECT_FALSE(showing("EnterLevelView"));
}

TEST_F(HeartsJourney, closingTheRetryPopupGoesBackToTheMap) {
    loseLevelThree();
    if (!GameFailedView::showEnterView)
        GTEST_SKIP() << "the failure screen has no entry popup to offer";
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/close"); }, 8)) << "no retry popup";
    tapOn("EnterLevelView/panel/close");
    ASSERT_TRUE(runUntil([] { return map() && levelButton(3) && playingLevel() == 0; }, 20)) << "no map";
    EXPECT_EQ(hearts(), PlayerProxy::MaxHeart - 1);
    EXPECT_FALSE(showing("EnterLevelView"));
}

TEST_F(HeartsJourney, eachAbandonedMatchCostsOneHeartAndEndsOnTheMapWhereTheNextMatchPlays) {
    bootToLobby(2);
    waitForMap();
    for (int abandoned = 1; abandoned <= 2; ++abandoned) {
        enterFromMap(3);
        waitForMatch();
        // The rig of a match after the first, made from what the last one kept, is whole.
        ASSERT_TRUE(readyToDraw()) << "match " << abandoned << " cannot be played";
        abandonMatch();
        ASSERT_TRUE(runUntil([] { return map() && levelButton(3) && playingLevel() == 0; }, 20)) << "no map";
        EXPECT_EQ(hearts(), PlayerProxy::MaxHeart - abandoned);
        EXPECT_FALSE(showing("EnterLevelView"));
        EXPECT_FALSE(showing("WinOrFail"));
        runSeconds(1);
    }
}

TEST_F(HeartsJourney, theLastHeartLostCountsDownToTheNextAndTheAddButtonRefills) {
    bootToLobby(2, 1);
    waitForMap();
    enterFromMap(3);
    waitForMatch();
    loseMatch();
    // Without a heart the failure screen goes straight back to the map.
    ASSERT_TRUE(runUntil([] { return map() && levelButton(3) && playingLevel() == 0; }, 20)) << "no map";
    EXPECT_FALSE(showing("EnterLevelView"));
    EXPECT_EQ(hearts(), 0);
    runSeconds(1);
    EXPECT_EQ(textOf("GameRoot/Top/Hearts/count"), "0");
    EXPECT_TRUE(showing("GameRoot/Top/Hearts/timer"));
    EXPECT_TRUE(showing("GameRoot/Top/Hearts/add"));

    // A level tapped without a heart offers hearts instead.
    tapLevel(3);
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/play"); }, 3));
    tapOn("EnterLevelView/panel/play");
    ASSERT_TRUE(runUntil([] { return showing("HeartAddView/panel/close"); }, 3)) << "no offer of hearts";
    EXPECT_EQ(playingLevel(), 0);
    tapOn("HeartAddView/panel/close");
    runFrames(3);
    if (showing("EnterLevelView/panel/close"))
        tapOn("EnterLevelView/panel/close");

    // The counter reads the seconds to the next heart, which comes SecPerHeart seconds after the last went.
    int left = 0;
    int seconds = 0;
    player().GetHeart(left, seconds);
    ASSERT_GT(seconds, 60);
    host.skip(seconds - 59);
    runSeconds(0.5f);
    EXPECT_THAT(textOf("GameRoot/Top/Hearts/timer"), testing::MatchesRegex("0:5[0-9]"));
    EXPECT_EQ(hearts(), 0);
    host.skip(60);
    runSeconds(0.5f);
    EXPECT_EQ(hearts(), 1);
    EXPECT_EQ(textOf("GameRoot/Top/Hearts/count"), "1");

    tapOn("GameRoot/Top/Hearts/add");
    ASSERT_TRUE(runUntil([] { return showing("HeartAddView/panel/add"); }, 3)) << "no add-hearts popup";
    tapOn("HeartAddView/panel/add");
    runSeconds(1);
    EXPECT_FALSE(showing("HeartAddView"));
    EXPECT_EQ(hearts(), PlayerProxy::MaxHeart);
    EXPECT_FALSE(showing("GameRoot/Top/Hearts/add"));
    EXPECT_FALSE(showing("GameRoot/Top/Hearts/timer"));
}

} // namespace
