#include "lobby_touches.h"
#include "screens/entry/gift_box_view.h"

// The gift box by touches alone: a level names the box's bow, the next level's piece is the fifth, the
// opened box gives the bow, and the match after it has that bow in hand.
namespace {

/// The bow that the first level's box holds.
constexpr int boxBow = 200;

class GiftBoxJourney : public support::LobbyTouches {
protected:
    /// The result panel's gift box, once the lobby shows it.
    engine::Node* giftBox() {
        engine::Node* box = nullptr;
        runUntil([&] { return (box = shownNode("WinOrFail", "panel/giftBox")) != nullptr; }, 30);
        return box;
    }
};

TEST_F(GiftBoxJourney, theFifthPieceOpensIntoTheBowThatIsInHandInTheNextMatch) {
    boot();
    editLevels([](ProChallengeData& row) {
        if (row.ID == 1)
            row.RewardType = Enum_RewardType::GiftBox, row.RewardBow = boxBow;
        if (row.ID == 2)
            row.RewardType = Enum_RewardType::Code;
    });
    profile().setRewardCodeCount(GiftBoxView::CodeCountPerBox - 1); // four pieces won before
    runSeconds(3);
    tap(playButton);
    ASSERT_TRUE(runUntil([] { return engine::scene::findFirst<Shooter>() != nullptr; })) << "no first level";
    winMatch(1);

    ASSERT_TRUE(giftBox()) << "no gift box after the first level";
    EXPECT_EQ(profile().RewardBowId(), boxBow) << "the level named the box's bow";
    EXPECT_TRUE(shownNode("WinOrFail", "panel/next"));
    tapShown("WinOrFail", "panel/next");

    ASSERT_TRUE(enterLevel(2)) << "level 2 did not open";
    EXPECT_EQ(bowInHand(), "Bow_100");
    winMatch(2);
    ASSERT_TRUE(giftBox()) << "no gift box after the second level";
    EXPECT_EQ(profile().curBow(), boxBow);
    EXPECT_EQ(profile().RewardCodeCount(), 0);
    EXPECT_TRUE(runUntil([] { return shownNode("WinOrFail", "panel/giftBox/box/open") != nullptr; }, 3))
        << "the box asks to be opened";
    EXPECT_FALSE(shownNode("WinOrFail", "panel/next")) << "the bow comes before the next level";
    tapShown("WinOrFail", "panel/giftBox/box");
    EXPECT_TRUE(shownNode("WinOrFail", "panel/giftBox/newBow"));
    tapShown("WinOrFail", "panel/next");

    ASSERT_TRUE(enterLevel(3)) << "level 3 did not open";
    EXPECT_EQ(bowInHand(), "Bow_200");
}

} // namespace
