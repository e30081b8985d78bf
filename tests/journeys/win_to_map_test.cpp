#include "journeys/screens_journey.h"
#include "screens/lobby/game_mediator.h"

// A first win, followed back to the map: the sign walks on to the next level, the
// next level's popup opens by itself, and the level won shows its medal in stars.
namespace {

using engine::Node;
using journeys::ScreensJourney;

class WinToMapJourney : public ScreensJourney {
protected:
    /// The stars that a button shows, 0 to 3: the group, then the second and third star.
    static int starsOn(const ChallengeItem& item) {
        const Node* stars = item.node().find("stars");
        if (!stars || !stars->isActive())
            return 0;
        const Node* second = stars->find("star2");
        const Node* third = stars->find("star3");
        return 1 + (second && second->isActive()) + (third && third->isActive());
    }

    static float signY() { return engine::scene::find("scroll/content/sign")->position().y; }
};

TEST_F(WinToMapJourney, aFirstWinMovesTheSignOnAndOpensTheNextLevelByItself) {
    bootToLobby(0);
    waitForMatch();
    shootAll(true);
    // Level 1 gives no gift, so the result panel has nothing to hold the player for and leaves at once.
    ASSERT_TRUE(runUntil([] { return map() && levelButton(2); }, 30)) << "the map did not open";
    EXPECT_FALSE(showing("WinOrFail"));
    const ShootPhase medal = player().getMedal(1);
    ASSERT_TRUE(medal == ShootPhase::Copper || medal == ShootPhase::Silver || medal == ShootPhase::Gold);
    EXPECT_EQ(player().maxlevel(), 1);
    // The sign starts on the level just won and walks to the next one.
    runFrames(2);
    const float startY = signY();
    ASSERT_TRUE(runUntil([] { return !GameMediator::IsNewLevel; }, 5)) << "the map did not scroll on";
    EXPECT_GT(signY(), startY);
    ChallengeItem* next = levelButton(2);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->node().find("current")->isActive());

    // Touches are off while the popup waits, and come back when it opens.
    EXPECT_FALSE(showing("EnterLevelView"));
    ASSERT_TRUE(runUntil([] { return showing("EnterLevelView"); }, 3)) << "the next popup did not open";
    EXPECT_TRUE(engine::EventSystem::current().isEnabled());
    EXPECT_EQ(engine::scene::find("EnterLevelView/panel/title")->get<engine::Text>()->text, "STAGE 2");

    const int expectedStars = medal == ShootPhase::Gold ? 3 : medal == ShootPhase::Silver ? 2 : 1;
    EXPECT_EQ(starsOn(*levelButton(1)), expectedStars);
    EXPECT_EQ(starsOn(*next), 0);

    // The popup's play takes the player into level 2.
    tapOn("EnterLevelView/panel/play");
    waitForMatch();
    EXPECT_EQ(playingLevel(), 2);
    EXPECT_TRUE(readyToDraw()) << "the second match of the process cannot be played";
}

} // namespace
