#include "gameplay/equipment/bow.h"
#include "journeys/screens_journey.h"

#include <fmt/format.h>

// Bows changed through the shops by touches alone: bows got in the lobby's shop come into the next match,
// and a bow changed in the middle of a match is the one that shoots.
namespace {

using journeys::ScreensJourney;

class ChangeBowsJourney : public ScreensJourney {
protected:
    /// The name of the bow in the archer's hand, as its template names it ("Bow_800").
    static std::string bowInHand() {
        const Bow* bow = shooter() ? shooter()->node().getInChildren<Bow>() : nullptr;
        return bow ? bow->node().name() : std::string{};
    }
    /// Taps a button of the shop, once the screen shows it.
    void tapShop(std::string_view root, std::string_view button) {
        const std::string path = fmt::format("{}/ShopView/panel/{}", root, button);
        ASSERT_TRUE(runUntil([&] { return showing(path); }, 5)) << path << " did not show";
        tapOn(path);
        runSeconds(0.6f); // the next bow slides in
    }
};

TEST_F(ChangeBowsJourney, bowsGotInTheLobbyComeIntoTheMatchAndABowChangedThereShoots) {
    bootToLobby(1);
    waitForMap();

    // The lobby's shop offers the three best bows; its button gives each free and equips it.
    tapOn("GameRoot/Top/HardShop");
    tapShop("GameRoot", "decision");
    EXPECT_EQ(player().curBow(), 800);
    tapShop("GameRoot", "right");
    tapShop("GameRoot", "decision");
    EXPECT_EQ(player().curBow(), 900);
    EXPECT_EQ(player().curOwnedBow(), (std::vector<int>{100, 800, 900}));
    tapShop("GameRoot", "close");
    EXPECT_FALSE(showing("GameRoot/ShopView"));

    enterFromMap(2);
    waitForMatch();
    ASSERT_TRUE(readyToDraw());
    EXPECT_EQ(bowInHand(), "Bow_900");

    // In the match the shop pages through the bows owned, from the one in hand.
    tapOn("ShootRoot/Top/Shop");
    tapShop("ShootRoot", "left");
    tapShop("ShootRoot", "decision");
    EXPECT_EQ(player().curBow(), 800);
    tapShop("ShootRoot", "close");
    ASSERT_TRUE(runUntil([] { return bowInHand() == "Bow_800"; }, 10)) << "in hand: " << bowInHand();

    ASSERT_TRUE(readyToDraw());
    const std::string before = textOf("ShootRoot/Top/Arrows/count");
    loose(true);
    EXPECT_TRUE(runUntil([&] { return textOf("ShootRoot/Top/Arrows/count") != before; }, 10))
        << "the new bow did not shoot";
}

} // namespace
