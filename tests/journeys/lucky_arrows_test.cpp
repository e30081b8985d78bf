#include "engine/ui/graphics/text.h"
#include "lobby_touches.h"

// The lucky arrows by touches alone: from level 12 the entry popup's gift hands out extra arrows, which the
// match then counts, and taking the gift raises the streak.
namespace {

/// The first level whose popup has a gift.
constexpr int luckyLevel = 12;

class LuckyArrowsJourney : public support::LobbyTouches {};

TEST_F(LuckyArrowsJourney, theGiftOfLevelTwelveAddsItsArrowsToTheMatch) {
    boot();
    // Levels up to 12, each a copy of the third.
    std::vector<ProChallengeData> added;
    for (int id = 4; id <= luckyLevel; ++id) {
        added.push_back(levelRow(3));
        added.back().ID = id;
    }
    editLevels([](ProChallengeData&) {}, added);
    profile().setMaxlevel(luckyLevel - 1);
    profile().setLuckOutLevel(1);
    openLobby();

    // The popup may open by itself on the current level; otherwise its button on the map opens it.
    ChallengeItem* button = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (ChallengeItem* item : engine::scene::findAll<ChallengeItem>())
            if (item->level() && item->level()->ID == luckyLevel)
                button = item;
        return button != nullptr;
    })) << "no button for level 12 on the map";
    if (!runUntil([] { return shownNode("EnterLevelView", "panel/gift/ad") != nullptr; }, 3))
        tapNode(button->node());
    ASSERT_TRUE(runUntil([] { return shownNode("EnterLevelView", "panel/gift/ad") != nullptr; }, 5));
    EXPECT_FALSE(shownNode("EnterLevelView", "panel/play")) << "the free gift comes first";
    tapShown("EnterLevelView", "panel/gift/ad");
    tapShown("EnterLevelView", "panel/play");

    ASSERT_TRUE(runUntil([] { return engine::scene::findFirst<Shooter>() != nullptr; })) << "no match";
    ASSERT_TRUE(readyShooter());
    engine::Node* count = shownNode("ShootRoot", "Top/Arrows/count");
    ASSERT_NE(count, nullptr);
    // A streak of one gives two arrows more, which the counter adds once it has shown them coming.
    const std::string arrows = std::to_string(levelRow(luckyLevel).ConstraintValue + 2);
    EXPECT_TRUE(runUntil([&] { return count->get<engine::Text>()->text == arrows; }, 5))
        << "the counter shows " << count->get<engine::Text>()->text << ", not " << arrows;
    EXPECT_EQ(profile().LuckOutLevel(), 2);
}

} // namespace
