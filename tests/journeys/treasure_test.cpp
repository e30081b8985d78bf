#include "framework/util/random_generator.h"
#include "journeys/level_journey.h"
#include "targets/treasure/treasure_manager.h"
#include "targets/treasure/treasure_target.h"

// The gold treasure, played by touches once it is out: nothing in a match brings it out yet, so the
// journey raises it where its own step would, and then shoots it until it bursts and pays.
namespace {

constexpr int goldReward = 2000, treasureLife = 3;
/// Where the field's targets stand, and the draw that places the treasure beyond them.
constexpr int nearZ = 30, farZ = 30, placingSeed = 7, placingDraws = 8;

class TreasureJourney : public support::LevelJourney {};

TEST_F(TreasureJourney, threeArrowsBurstTheGoldTreasureAndPayItsRewardOnce) {
    openLevel(1);
    TreasureTarget* treasure = TreasureManager::Instance().treasure(TreasureType::Treasure_Gold);
    ASSERT_TRUE(treasure) << "the field carries the gold treasure";
    EXPECT_FALSE(treasure->Exist());
    RandomGenerator placing(placingSeed);
    placing.Init(placingDraws);
    treasure->appear(nearZ, farZ, placing);
    runFrames(60);
    ASSERT_TRUE(treasure->Exist());
    engine::Node* chest = treasure->node().find("chest");
    ASSERT_TRUE(chest && chest->isActive());
    picture("treasure_out");

    QV::Data::PlayerProxy* player = RuntimeProxy<QV::Data::PlayerProxy>();
    const int goldBefore = player->curGold();
    for (int arrow = 1; arrow <= treasureLife && treasure->Exist(); ++arrow) {
        waitUntilReady();
        shootAt([&] { return treasure->node().find("chest/center")->position(); });
        for (int frame = 0; frame < 600 && treasure->hitsLeft() > treasureLife - arrow; ++frame)
            runFrames();
        EXPECT_EQ(treasure->hitsLeft(), treasureLife - arrow) << "arrow " << arrow << " hit the treasure";
        if (arrow == treasureLife)
            picture("treasure_burst");
    }
    EXPECT_FALSE(treasure->Exist()) << "the treasure burst";
    EXPECT_FALSE(chest->isActive());
    EXPECT_TRUE(treasure->node().find("burst")->isActive()) << "its coins fly";
    EXPECT_EQ(player->curGold(), goldBefore + goldReward);
    EXPECT_EQ(TreasureManager::Instance().totalGain(), goldReward);
}

} // namespace
