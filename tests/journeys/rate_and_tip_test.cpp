#include "journeys/screens_journey.h"
#include "screens/settings/rate_mgr.h"

// The prompts that come to the player unasked: the rate prompt in place of every tenth new level's popup
// from level 11 on, and the network tip where an action needs the internet.
namespace {

using journeys::ScreensJourney;
using QV::Data::PlayerProxy;

class PromptsJourney : public ScreensJourney {
protected:
    /// Wins the match in hand and goes on from the result panel to the map. A level without a gift to show
    /// has no panel to go on from: the map comes at once.
    void winAndGoOn(int level) {
        shootAll(true);
        const auto boxToOpen = [] { return showing("WinOrFail/panel/giftBox/box/open"); };
        const auto mapOpened = [] { return showing("EnterLevelView/panel/title") || showing("RateView"); };
        ASSERT_TRUE(
            runUntil([&] { return showing("WinOrFail/panel/next") || boxToOpen() || mapOpened(); }, 30))
            << "level " << level;
        ASSERT_EQ(player().maxlevel(), level) << "level " << level << " was not won";
        if (!mapOpened()) {
            // A fifth code piece holds the next level back until its box is opened.
            if (boxToOpen()) {
                tapOn("WinOrFail/panel/giftBox/box");
                ASSERT_TRUE(runUntil([] { return showing("WinOrFail/panel/next"); }, 3)) << "level " << level;
            }
            tapOn("WinOrFail/panel/next");
        }
        ASSERT_TRUE(runUntil(mapOpened, 10)) << "nothing opened after level " << level;
    }

    /// The popup's play; on the levels whose gift is free, the gift first, which shows play.
    void play(int level) {
        if (level >= 12 && level <= 14)
            tapOn("EnterLevelView/panel/gift/ad");
        tapOn("EnterLevelView/panel/play");
    }
};

TEST_F(PromptsJourney, theTenthNewLevelFromElevenOnAsksForARatingAndThenOpensItsPopup) {
    bootToLobby(9, PlayerProxy::MaxHeart, 30);
    waitForMap();
    enterFromMap(10);
    for (int level = 10; level < 19; ++level) {
        waitForMatch();
        winAndGoOn(level);
        ASSERT_FALSE(showing("RateView")) << "asked after level " << level;
        EXPECT_EQ(textOf("EnterLevelView/panel/title"), "STAGE " + std::to_string(level + 1));
        play(level + 1);
    }
    waitForMatch();
    winAndGoOn(19);
    ASSERT_TRUE(showing("RateView/panel/close")) << "no rate prompt on the tenth new level";
    EXPECT_FALSE(showing("EnterLevelView"));
    // Turned down, the prompt gives way to the popup that it held back.
    tapOn("RateView/panel/close");
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/title"); }, 2)) << "no popup after it";
    EXPECT_EQ(textOf("EnterLevelView/panel/title"), "STAGE 20");
    EXPECT_FALSE(player().HasRate());
}

TEST_F(PromptsJourney, offlineTheGiftAndTheAddHeartsButtonsOnlyShowTheNetworkTip) {
    bootToLobby(12, 3, 30);
    waitForMap();
    host.device.internetReachable = false;
    tapOn("GameRoot/Top/Hearts/add");
    ASSERT_TRUE(runUntil([] { return showing("NetworkTipView/panel/ok"); }, 2)) << "no tip for hearts";
    EXPECT_FALSE(showing("HeartAddView"));
    tapOn("NetworkTipView/panel/ok");
    runFrames(3);
    EXPECT_FALSE(showing("NetworkTipView"));
    EXPECT_EQ(player().GetHeart(), 3);

    // Level 13's gift is the way to its play button; offline it stays hidden.
    tapLevel(13);
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/gift/ad"); }, 2));
    EXPECT_FALSE(showing("EnterLevelView/panel/play"));
    tapOn("EnterLevelView/panel/gift/ad");
    ASSERT_TRUE(runUntil([] { return showing("NetworkTipView/panel/ok"); }, 2)) << "no tip for the gift";
    tapOn("NetworkTipView/panel/ok");
    runFrames(3);
    EXPECT_FALSE(showing("EnterLevelView/panel/play"));

    // Back online the gift opens the way.
    host.device.internetReachable = true;
    tapOn("EnterLevelView/panel/gift/ad");
    runFrames(3);
    EXPECT_FALSE(showing("NetworkTipView"));
    EXPECT_TRUE(showing("EnterLevelView/panel/play"));
}

} // namespace
