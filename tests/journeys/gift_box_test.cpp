#include "lobby_touches.h"
#include "screens/entry/gift_box_view.h"

// The gift box by touches alone: level 3 names the box's bow, each of the next five levels won adds a piece,
// the fifth opens into the bow, and the match after it has that bow in hand.
namespace {

/// The bow that the first level's box holds.
constexpr int boxBow = 200;

class GiftBoxJourney : public support::LobbyTouches {
protected:
    /// The code pieces that the box shows.
    static int piecesShown() {
        int shown = 0;
        for (int k = 0; k < GiftBoxView::CodeCountPerBox; ++k)
            shown +=
                shownNode("WinOrFail", "panel/giftBox/codes/slot" + std::to_string(k) + "/piece") ? 1 : 0;
        return shown;
    }

    /// The result panel's gift box, once the lobby shows it.
    engine::Node* giftBox() {
        engine::Node* box = nullptr;
        runUntil([&] { return (box = shownNode("WinOrFail", "panel/giftBox")) != nullptr; }, 30);
        return box;
    }
};

TEST_F(GiftBoxJourney, fivePiecesWonLevelByLevelOpenIntoTheBowThatIsInHandInTheNextMatch) {
    boot();
    // After level 3, which brings the box, five levels that each give a piece, then one that gives none;
    // all are played as the first level is, which a finger wins.
    constexpr int boxLevel = 3, firstCode = 4, lastCode = firstCode + GiftBoxView::CodeCountPerBox - 1;
    const ProChallengeData first = levelRow(1);
    const auto playedAsFirst = [&](ProChallengeData& row) {
        ProChallengeData easy = first;
        easy.ID = row.ID;
        easy.RewardType = row.RewardType;
        easy.RewardBow = row.RewardBow;
        row = easy;
    };
    std::vector<ProChallengeData> added;
    for (int id = firstCode; id <= lastCode + 1; ++id) {
        ProChallengeData row;
        row.ID = id;
        row.RewardType = id <= lastCode ? Enum_RewardType::Code : Enum_RewardType::None;
        playedAsFirst(row);
        added.push_back(row);
    }
    editLevels(
        [&](ProChallengeData& row) {
            if (row.ID == boxLevel)
                playedAsFirst(row);
        },
        added);
    ASSERT_EQ(levelRow(boxLevel).RewardType, Enum_RewardType::GiftBox);
    profile().setMaxlevel(boxLevel - 1);
    openLobby();

    ASSERT_TRUE(enterLevel(boxLevel)) << "level 3 did not open";
    winMatch(boxLevel);
    ASSERT_TRUE(giftBox()) << "no gift box after level 3";
    EXPECT_EQ(profile().RewardBowId(), boxBow) << "the level named the box's bow";
    EXPECT_EQ(piecesShown(), 0);
    tapShown("WinOrFail", "panel/next");

    for (int level = firstCode; level <= lastCode; ++level) {
        ASSERT_TRUE(enterLevel(level)) << "level " << level << " did not open";
        EXPECT_EQ(bowInHand(), "Bow_100") << level;
        winMatch(level);
        ASSERT_TRUE(giftBox()) << "no gift box after level " << level;
        EXPECT_EQ(piecesShown(), level - boxLevel) << level;
        if (level < lastCode) {
            EXPECT_EQ(profile().RewardCodeCount(), level - boxLevel) << level;
            tapShown("WinOrFail", "panel/next");
        }
    }
    EXPECT_EQ(profile().curBow(), boxBow);
    EXPECT_EQ(profile().RewardCodeCount(), 0);
    EXPECT_TRUE(runUntil([] { return shownNode("WinOrFail", "panel/giftBox/box/open") != nullptr; }, 3))
        << "the box asks to be opened";
    EXPECT_FALSE(shownNode("WinOrFail", "panel/next")) << "the bow comes before the next level";
    tapShown("WinOrFail", "panel/giftBox/box");
    EXPECT_TRUE(shownNode("WinOrFail", "panel/giftBox/newBow"));
    tapShown("WinOrFail", "panel/next");

    ASSERT_TRUE(enterLevel(lastCode + 1)) << "the level after the box did not open";
    EXPECT_EQ(bowInHand(), "Bow_200");
}

} // namespace
