#include "engine/ui/graphics/text.h"
#include "lobby_touches.h"

// Bows changed through the shops by touches alone: bows got in the lobby's shop come into the next match,
// and a bow changed in the middle of a match is the one that shoots.
namespace {

class ChangeBowsJourney : public support::LobbyTouches {
protected:
    /// The arrows left, as the match's counter shows them.
    static std::string arrowsShown() {
        engine::Node* count = shownNode("ShootRoot", "Top/Arrows/count");
        const auto* text = count ? count->get<engine::Text>() : nullptr;
        return text ? text->text : std::string{};
    }
};

TEST_F(ChangeBowsJourney, bowsGotInTheLobbyComeIntoTheMatchAndABowChangedThereShoots) {
    boot();
    profile().setMaxlevel(1); // a player who has won the first level
    openLobby();

    // The lobby's shop offers the three best bows; its button gives each free and equips it.
    tapShown("GameRoot", "Top/HardShop");
    tapShown("GameRoot", "ShopView/panel/decision");
    EXPECT_EQ(profile().curBow(), 800);
    tapShown("GameRoot", "ShopView/panel/right");
    runSeconds(1);
    tapShown("GameRoot", "ShopView/panel/decision");
    EXPECT_EQ(profile().curBow(), 900);
    EXPECT_EQ(profile().curOwnedBow(), (std::vector<int>{100, 800, 900}));
    tapShown("GameRoot", "ShopView/panel/close");
    EXPECT_FALSE(shownNode("GameRoot", "ShopView"));

    ASSERT_TRUE(enterLevel(2)) << "level 2 did not open";
    EXPECT_EQ(bowInHand(), "Bow_900");

    // In the match the shop pages through the bows owned, from the one in hand.
    tapShown("ShootRoot", "Top/Shop");
    tapShown("ShootRoot", "ShopView/panel/left");
    runSeconds(1);
    tapShown("ShootRoot", "ShopView/panel/decision");
    EXPECT_EQ(profile().curBow(), 800);
    tapShown("ShootRoot", "ShopView/panel/close");
    ASSERT_TRUE(runUntil([] { return bowInHand() == "Bow_800"; }, 10)) << "in hand: " << bowInHand();

    ASSERT_TRUE(readyShooter());
    const std::string before = arrowsShown();
    shoot();
    EXPECT_TRUE(runUntil([&] { return arrowsShown() != before; }, 10)) << "the new bow did not shoot";
}

} // namespace
