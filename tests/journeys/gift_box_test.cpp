#include "data/messages/kiln_protobuf.h"
#include "gameplay/equipment/bow.h"
#include "journeys/screens_journey.h"

#include "screens/entry/gift_box_view.h"
#include <fmt/format.h>

#include <fstream>

// The gift box by touches alone: the first box's level names its bow, each of the next five levels won adds
// a piece that the box shows, the fifth opens into the bow, and the match after it has that bow in hand.
namespace {

using journeys::ScreensJourney;

/// The levels of the box: the one that names the bow, the five that give its pieces, and the one after.
constexpr int boxLevel = 4, firstCode = boxLevel + 1, lastCode = firstCode + GiftBoxView::CodeCountPerBox - 1,
              afterBox = lastCode + 1;

class GiftBoxJourney : public ScreensJourney {
protected:
    /// Every level of the box is played as the first level is, which the archer wins, with the reward that
    /// the game's table gives it. Written to disk and read again, as the game reads its tables.
    static void playEveryBoxLevelAsTheFirst() {
        auto* levels = Core::DCore->getConfigProxy<QV::Data::ChallengeProxy>();
        const ProChallengeData first = *levels->get(1);
        ProChallengeDataFamilly table;
        for (const auto& [id, row] : levels->getChallenge()) {
            table.F.push_back(row);
            if (id >= boxLevel && id <= afterBox) {
                ProChallengeData easy = first;
                easy.ID = id;
                easy.RewardType = row.RewardType;
                easy.RewardBow = row.RewardBow;
                table.F.back() = easy;
            }
        }
        std::ofstream(QV::Data::ConfigBase::getBasePath(levels->configPath()),
                      std::ios::binary | std::ios::trunc)
            << QV::Protobuf::KilnProtobuf::serializeProtoObject(table);
        ASSERT_TRUE(levels->loadFromConfig());
    }

    static std::string bowInHand() {
        const Bow* bow = shooter() ? shooter()->node().getInChildren<Bow>() : nullptr;
        return bow ? bow->node().name() : std::string{};
    }
    static int piecesShown() {
        int shown = 0;
        for (int k = 0; k < GiftBoxView::CodeCountPerBox; ++k)
            shown += showing(fmt::format("WinOrFail/panel/giftBox/codes/slot{}/piece", k)) ? 1 : 0;
        return shown;
    }

    /// Plays the match in hand to its end and waits for the result panel's box.
    void winToTheBox(int level) {
        waitForMatch();
        EXPECT_EQ(playingLevel(), level);
        shootAll(true);
        ASSERT_TRUE(runUntil([] { return showing("WinOrFail/panel/giftBox"); }, 30))
            << "no gift box after level " << level;
    }
};

TEST_F(GiftBoxJourney, fivePiecesWonLevelByLevelOpenIntoTheBowThatIsInHandInTheNextMatch) {
    boot();
    playEveryBoxLevelAsTheFirst();
    const auto* levels = Core::DCore->getConfigProxy<QV::Data::ChallengeProxy>();
    ASSERT_EQ(levels->get(boxLevel)->RewardType, Enum_RewardType::GiftBox);
    const int boxBow = levels->get(boxLevel)->RewardBow;
    bootToLobbyFromSplash(boxLevel - 1);
    waitForMap();
    enterFromMap(boxLevel);

    winToTheBox(boxLevel);
    EXPECT_EQ(player().RewardBowId(), boxBow) << "the level named the box's bow";
    EXPECT_EQ(piecesShown(), 0);
    tapOn("WinOrFail/panel/next");

    for (int level = firstCode; level <= lastCode; ++level) {
        ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/play"); }, 10))
            << "level " << level << "'s popup did not open by itself";
        tapOn("EnterLevelView/panel/play");
        winToTheBox(level);
        EXPECT_EQ(piecesShown(), level - boxLevel) << level;
        if (level < lastCode) {
            EXPECT_EQ(player().RewardCodeCount(), level - boxLevel) << level;
            EXPECT_EQ(bowInHand(), "") << "the match has gone";
            tapOn("WinOrFail/panel/next");
        }
    }
    EXPECT_EQ(player().curBow(), boxBow);
    EXPECT_EQ(player().RewardCodeCount(), 0);
    EXPECT_TRUE(runUntil([] { return showing("WinOrFail/panel/giftBox/box/open"); }, 3))
        << "the box asks to be opened";
    EXPECT_FALSE(showing("WinOrFail/panel/next")) << "the bow comes before the next level";
    tapOn("WinOrFail/panel/giftBox/box");
    runSeconds(0.5f);
    EXPECT_TRUE(showing("WinOrFail/panel/giftBox/newBow"));
    tapOn("WinOrFail/panel/next");

    ASSERT_TRUE(runUntil([] { return showing("EnterLevelView/panel/play"); }, 10))
        << "no popup after the box";
    tapOn("EnterLevelView/panel/play");
    waitForMatch();
    EXPECT_EQ(playingLevel(), afterBox);
    ASSERT_TRUE(readyToDraw());
    EXPECT_EQ(bowInHand(), fmt::format("Bow_{}", boxBow));
}

} // namespace
