#include "journeys/screens_journey.h"
#include "screens/results/game_relife_view.h"

// A match that runs out of arrows below the copper score offers three more arrows; taking them plays on,
// turning them down loses the match.
namespace {

using journeys::ScreensJourney;
using QV::Data::PlayerProxy;

class ReviveJourney : public ScreensJourney {
protected:
    /// Plays level 3 wide until the offer is up.
    void runOutOfArrows() {
        bootToLobby(2);
        waitForMap();
        enterFromMap(3);
        waitForMatch();
        shootAll(false);
        ASSERT_TRUE(showing("GameRelifeView/panel/revive")) << "no offer of arrows";
        EXPECT_EQ(textOf("GameRelifeView/panel/arrows/count"), "+3");
        EXPECT_EQ(textOf("ShootRoot/Top/Arrows/count"), "0");
    }
};

TEST_F(ReviveJourney, aReviveGivesThreeMoreArrowsAndTheMatchGoesOn) {
    runOutOfArrows();
    tapOn("GameRelifeView/panel/revive");
    ASSERT_TRUE(runUntil([] { return !showing("GameRelifeView"); }, 5)) << "the offer stayed";
    // The counter takes the three once their little reward has flown in.
    EXPECT_TRUE(runUntil([] { return textOf("ShootRoot/Top/Arrows/count") == "3"; }, 5))
        << textOf("ShootRoot/Top/Arrows/count");
    EXPECT_EQ(player().GetHeart(), PlayerProxy::MaxHeart);
    // The three arrows are shot like the others, and the match then ends lost, without a second offer: the
    // failure screen, and after it the level's popup.
    for (int arrow = 0; arrow < 3; ++arrow) {
        ASSERT_TRUE(readyToDraw()) << "arrow " << arrow << " of the revive could not be drawn";
        loose(false);
    }
    ASSERT_TRUE(runUntil([] { return showing("GameFailedView") || showing("EnterLevelView"); }, 20))
        << "the match did not end";
    EXPECT_FALSE(showing("GameRelifeView"));
    EXPECT_EQ(player().GetHeart(), PlayerProxy::MaxHeart - 1);
}

TEST_F(ReviveJourney, decliningTheOfferLosesTheMatch) {
    runOutOfArrows();
    // The countdown runs out, yet the offer waits for an answer.
    runSeconds(8);
    EXPECT_TRUE(showing("GameRelifeView/panel/close"));
    EXPECT_FALSE(showing("GameRelifeView/panel/clock/count"));
    tapOn("GameRelifeView/panel/close");
    ASSERT_TRUE(runUntil([] { return showing("GameFailedView"); }, 5)) << "the match was not lost";
    EXPECT_FALSE(showing("GameRelifeView"));
    EXPECT_EQ(player().GetHeart(), PlayerProxy::MaxHeart - 1);
}

TEST_F(ReviveJourney, offlineTheReviveOnlyShowsTheNetworkTip) {
    if (!GameRelifeView::showNetworkTip)
        GTEST_SKIP() << "the revive has no network tip to show";
    runOutOfArrows();
    host.device.internetReachable = false;
    tapOn("GameRelifeView/panel/revive");
    ASSERT_TRUE(runUntil([] { return showing("NetworkTipView/panel/ok"); }, 3)) << "no network tip";
    EXPECT_TRUE(showing("GameRelifeView"));
    tapOn("NetworkTipView/panel/ok");
    runFrames(3);
    EXPECT_FALSE(showing("NetworkTipView"));
    EXPECT_TRUE(showing("GameRelifeView/panel/revive"));
}

} // namespace
