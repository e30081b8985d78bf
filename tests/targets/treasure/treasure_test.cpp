/*
 * Checks how hits on a treasure turn into match gain and a capped count, and how a treasure comes
 * out and goes in again. The fixture builds targets from JSON prefabs through
 * TargetManager::LoadTree and hands each one to the shared TreasureManager. The tests then call
 * the targets directly, with no arrows or rounds, and read the manager's totals.
 */
#include "app/components.h"
#include "framework/util/random_generator.h"
#include "support/stage.h"
#include "targets/target_manager.h"
#include "targets/treasure/treasure_manager.h"
#include "targets/treasure/treasure_target.h"

using namespace engine;

namespace {

/// A gold and a cash treasure of three hits each, registered with the manager for a match.
class TreasureTest : public support::Stage {
protected:
    TreasureTest() {
        registerTargetComponents();
        // Doubled braces come out of fmt as single ones, and {0} puts the kind in both the name
        // and tType. The kind is also the ResourceName that registered() loads by.
        for (const std::string_view kind : {"Treasure_Gold", "Treasure_Cash"})
            addResource(fmt::format("Prefabs/Targets/{}.json", kind), fmt::format(R"({{"name": "{0}",
                "components": {{"TargetData": {{}},
                    "TreasureTarget": {{"tType": "{0}", "reward": 500, "rootTrans": "chest",
                                       "gExplorePs": "burst"}}}},
                "children": [{{"name": "chest"}}, {{"name": "burst", "active": false}}]}})",
                                                                                  kind));
        random.Init(50);
        gold = &registered("Treasure_Gold", 1);
        cash = &registered("Treasure_Cash", 2);
        treasures.initData(20, 60, &random);
    }

    // Throws instead of using ASSERT_NE, because GoogleTest's fatal assertions only work in
    // functions that return void.
    TreasureTarget& registered(std::string_view kind, int id) {
        ProTargetDataCfg row;
        row.ID = id;
        row.ResourceName = kind;
        row.Life = 3;
        row.Attrib = 4;
        row.Scale = 1;
        TargetObject* target = manager.LoadTree(row, &fieldRoot, TargetManager::treasureRound, "treasure");
        if (!target)
            throw std::runtime_error("the treasure was not built");
        treasures.init(*target);
        return target->node().require<TreasureTarget>();
    }

    // The three hits match the Life of 3 set in registered(); change both together.
    static void burst(TreasureTarget& treasure) {
        for (int hit = 0; hit < 3; ++hit)
            treasure.OnHit();
    }

    // Members are initialised in this order before the constructor body runs, so registered() can
    // already use the root and the manager.
    Node& fieldRoot = build(R"({"name": "targets"})");
    TargetManager manager;
    TreasureManager& treasures = TreasureManager::Instance();
    RandomGenerator random{7};
    TreasureTarget* gold = nullptr;
    TreasureTarget* cash = nullptr;
};

TEST_F(TreasureTest, GoldBurstsOnItsLastHitAndPaysAtMostTwicePerMatch) {
    ASSERT_EQ(treasures.treasure(TreasureType::Treasure_Gold), gold);
    EXPECT_FALSE(treasures.createTreasure()) << "no round makes one come out";
    gold->OnHit();
    gold->OnHit();
    EXPECT_EQ(treasures.totalGain(), 0);
    gold->OnHit();
    EXPECT_EQ(treasures.totalGain(), 500);
    EXPECT_TRUE(gold->node().find("burst")->isActiveSelf());
    EXPECT_FALSE(gold->node().find("chest")->isActiveSelf());

    // Six more hits make two more bursts. The second brings the gain from 500 to 1000, and the
    // third meets the cap of two.
    for (int burstAgain = 0; burstAgain < 2; ++burstAgain) {
        for (int hit = 0; hit < 3; ++hit)
            gold->OnHit();
    }
    EXPECT_EQ(treasures.totalGain(), 1000) << "the third burst pays nothing";
    EXPECT_EQ(treasures.received(TreasureType::Treasure_Gold), 2);

    // The match end reads the gain and sets it back; the next match may pay again.
    treasures.setTotalGain(0);
    treasures.initData(20, 60, &random);
    EXPECT_EQ(treasures.received(TreasureType::Treasure_Gold), 0);
}

// The prefab's reward is 500 here too, yet the gain stays 0; the second burst leaves the count at
// its cap of one.
TEST_F(TreasureTest, CashCountsTowardsItsCapAndPaysNoGold) {
    burst(*cash);
    EXPECT_EQ(treasures.received(TreasureType::Treasure_Cash), 1);
    burst(*cash);
    EXPECT_EQ(treasures.received(TreasureType::Treasure_Cash), 1);
    EXPECT_EQ(treasures.totalGain(), 0);
}

TEST_F(TreasureTest, ATreasureComesOutBehindTheTargetsUntilItsClipEnds) {
    // The result tells whether the treasure was out before the call, so false here is the success
    // case.
    EXPECT_FALSE(gold->appear(60, 20, random));
    EXPECT_TRUE(gold->Exist());
    const Vec3 at = gold->node().position();
    EXPECT_GE(at.z, 30);
    EXPECT_LE(at.z, 70);
    EXPECT_GE(at.x, -8);
    EXPECT_LE(at.x, 8);
    EXPECT_TRUE(gold->appear(60, 20, random)) << "it was out already";
    runFrames(2);
    EXPECT_FALSE(gold->Exist()) << "a template without a clip is out for no time";
}

TEST_F(TreasureTest, ATargetWithoutATreasureIsNotRegistered) {
    addResource("Prefabs/Targets/crate.json", R"({"name": "crate", "components": {"TargetData": {}}})");
    TreasureManager& fresh = treasures;
    // The fixture has already registered a gold treasure, which the lookup below would otherwise
    // find.
    fresh.clear();
    ProTargetDataCfg row;
    row.ID = 3;
    row.ResourceName = "crate";
    row.Scale = 1;
    TargetObject* crate = manager.LoadTree(row, &fieldRoot, TargetManager::treasureRound, "treasure");
    ASSERT_NE(crate, nullptr);
    fresh.init(*crate);
    EXPECT_EQ(fresh.treasure(TreasureType::Treasure_Gold), nullptr);
    // With nothing registered, both calls just have to return.
    fresh.pauseTreasure();
    fresh.resumeTreasure();
}

} // namespace
