#include "gameplay/match/player_info.h"
#include "gameplay/match/shoot_mediator.h"
#include "journeys/screens_journey.h"

// The lucky arrows by touches alone: from level 12 the entry popup's gift hands out extra arrows, which the
// match then counts, and taking the gift raises the streak.
namespace {

using journeys::ScreensJourney;

/// The first level whose popup has a gift; it is played against the clock, and its gift adds lives.
constexpr int luckyLevel = 12;

class LuckyArrowsJourney : public ScreensJourney {};

TEST_F(LuckyArrowsJourney, theGiftOfLevelTwelveAddsItsArrowsToTheMatch) {
    boot();
    player().setLuckOutLevel(1);
    bootToLobbyFromSplash(luckyLevel - 1);
    waitForMap();

    tapLevel(luckyLevel);
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelViewHeart/panel/gift/ad"); }, 3)) << "no gift";
    EXPECT_FALSE(showing("EnterLevelViewHeart/panel/play")) << "the free gift comes first";
    tapOn("EnterLevelViewHeart/panel/gift/ad");
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelViewHeart/panel/play"); }, 3));
    tapOn("EnterLevelViewHeart/panel/play");
    waitForMatch();
    EXPECT_EQ(playingLevel(), luckyLevel);
    ASSERT_TRUE(readyToDraw());

    // A streak of one gives two more.
    const auto* match = dynamic_cast<ShootMediator*>(KilnFacade::Instance().FindMediator("ShootMediator"));
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(PlayerInfo::rewardArrowCnt, 2);
    EXPECT_EQ(match->CurPlayer().totalLife(), match->challenge().ConstraintValue + 2);
    EXPECT_EQ(player().LuckOutLevel(), 2);
}

} // namespace
