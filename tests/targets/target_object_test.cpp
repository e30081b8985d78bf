/*
 * Builds targets from JSON templates and config rows, then checks how the row's attribute, the
 * mark text and the template shape the result. The fixture adds its templates before a test asks
 * for a target, because GetTarget returns null and logs an error when it finds none. Its root and
 * manager go into every GetTarget call. Errors that a test provokes are taken from the log and
 * matched there.
 */
#include "app/components.h"
#include "engine/scene/scene.h"
#include "support/stage.h"
#include "targets/effects/target_fx.h"
#include "targets/motion/target_rigidbody.h"
#include "targets/target_manager.h"
#include "targets/target_obj_loader.h"

using namespace engine;

namespace {

// The member initializers run before the constructor's body, so fieldRoot is built before the
// target components are registered. Its JSON names none of them.
class TargetObjectTest : public support::Stage {
protected:
    TargetObjectTest() {
        registerTargetComponents();
        addResource("Prefabs/Targets/bottle.json", R"({"name": "bottle", "components": {"TargetData": {}},
            "children": [{"name": "root"}]})");
        addResource("Prefabs/Effect/effects/hitA.json", R"({"name": "hitA"})");
        addResource("Prefabs/Effect/effects/hitB.json", R"({"name": "hitB"})");
    }

    // Only the attribute and the mark text vary, so a difference between two bottles comes from
    // those. The caller owns the result.
    std::unique_ptr<TargetObject> bottle(int attrib, std::string_view markable = "") {
        ProTargetDataCfg row;
        row.ID = 7;
        row.ResourceName = "bottle";
        row.Life = 1;
        row.Attrib = attrib;
        row.Scale = 1;
        return TargetObject::GetTarget(row, fieldRoot, markable, manager, true);
    }

    Node& fieldRoot = build(R"({"name": "targets"})");
    TargetManager manager;
};

TEST(TargetObjLoaderTest, OnlyRowsOfTheOldRangeUseTheOldFolders) {
    // Both edges of the range are tried from each side: 100001 and 199999 are old, their outer
    // neighbours are not.
    for (const auto& [id, old] :
         std::vector<std::pair<int, bool>>{{100000, false}, {100001, true}, {199999, true}, {200000, false}})
        EXPECT_EQ(TargetObjLoader::isOldVersion(id), old) << id;
}

TEST_F(TargetObjectTest, AttributesDecideWhetherAShowMakesTheTargetSeenAndAlive) {
    struct Case {
        int attrib;
        bool shown;
        bool dead;
    };
    for (const Case& c :
         {Case{0, true, false}, Case{1, false, true}, Case{2, true, false}, Case{8, true, false}}) {
        // A new bottle for each case, since Activate changes the state that the checks read.
        auto target = bottle(c.attrib);
        ASSERT_NE(target, nullptr);
        EXPECT_FALSE(target->node().isActiveSelf()) << "built hidden";
        target->Activate();
        EXPECT_EQ(target->node().isActiveSelf(), c.shown) << c.attrib;
        EXPECT_EQ(target->IsDead(), c.dead) << c.attrib;
        // Attribute 1 is the one case that stays dead, and it keeps waiting too; the others stop
        // waiting at their first Activate.
        EXPECT_EQ(target->IsWait(), c.dead) << "the first show stands a live one up";
    }
}

TEST_F(TargetObjectTest, ThrownPartsHoldWhilePausedOrStoppedAndFlyOnWhenResumed) {
    addResource("Prefabs/Targets/thrower.json", R"({"name": "thrower", "components": {"TargetData": {}},
        "children": [{"name": "disc", "components": {"TargetRigidbody": {}, "PhysicalTarget": {}}}]})");
    ProTargetDataCfg row;
    row.ID = 8;
    row.ResourceName = "thrower";
    row.Life = 1;
    row.Attrib = 0;
    row.Scale = 1;
    auto target = TargetObject::GetTarget(row, fieldRoot, "", manager, true);
    ASSERT_NE(target, nullptr);
    // The motion sits on a child, so the calls on the target have to reach down to its parts.
    const auto* motion = target->node().find("disc")->get<TargetRigidbody>();
    ASSERT_NE(motion, nullptr);
    target->PauseAnimation();
    EXPECT_TRUE(motion->isKinematic);
    target->ResumeAnimation();
    EXPECT_FALSE(motion->isKinematic);
    target->StopAnimation();
    EXPECT_TRUE(motion->isKinematic);
}

TEST_F(TargetObjectTest, AMissingTemplateIsLoggedAndGivesNoTarget) {
    ProTargetDataCfg row;
    row.ID = 9;
    row.ResourceName = "nothing_here";
    EXPECT_EQ(TargetObject::GetTarget(row, fieldRoot, "", manager, true), nullptr);
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("nothing_here")));
}

TEST_F(TargetObjectTest, HitEffectsPairRingsWithEffectsAndFallBackToRingZero) {
    TargetFx fx;
    fx.parent = fieldRoot;
    // Rings stand before the ampersand and effects after it, paired by position: 1 and 2 get hitA,
    // 3 gets hitB. Three pairs make two effect nodes.
    fx.load(manager, TargetEffStatus::Hit, "1,2,3&hitA,hitA,hitB");
    ASSERT_EQ(fx.getFxList(TargetEffStatus::Hit).size(), 2u) << "each effect is made once";
    EXPECT_EQ(fx.getFxList(TargetEffStatus::Hit, 1), fx.getFxList(TargetEffStatus::Hit, 2));
    ASSERT_NE(fx.getFxList(TargetEffStatus::Hit, 3), nullptr);
    EXPECT_TRUE(fx.getFxList(TargetEffStatus::Hit, 3)->name().starts_with("hitB"));
    // Ring 5 has no entry, so the lookup turns to ring 0, which this text lacks too, and gives
    // null.
    EXPECT_EQ(fx.getFxList(TargetEffStatus::Hit, 5), nullptr) << "no ring 0 was named";

    TargetFx malformed;
    // One ring against two effects: the whole text is refused, so even the pair 1 and hitA is not
    // kept.
    malformed.load(manager, TargetEffStatus::Hit, "1&hitA,hitB");
    EXPECT_TRUE(malformed.getFxList(TargetEffStatus::Hit).empty());
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("fewer rings")));
}

TEST_F(TargetObjectTest, ADistanceSignTakesItsSideAndHeightFromTheMarkText) {
    addResource("Prefabs/Targets/cmsdistancesign@50.json",
                R"({"name": "s", "components": {"TargetData": {}}})");
    ProTargetDataCfg row;
    row.ID = 50;
    row.ResourceName = "cmsdistancesign@50";
    // The result keeps the minus of this value but not its size: the text's 4 gives x = -4, and
    // its 1 gives y = 1.
    row.PosX = -2;
    row.Scale = 1;
    auto sign = TargetObject::GetTarget(row, fieldRoot, "30,50@4@1", manager, true);
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->isDistanceMark());
    // Unlike a bottle, a distance sign shows without a call to Activate.
    EXPECT_TRUE(sign->node().isActiveSelf());
    EXPECT_FLOAT_EQ(sign->node().localPosition().x, -4);
    EXPECT_FLOAT_EQ(sign->node().localPosition().y, 1);
    EXPECT_TRUE(sign->theSpecDistance("30,50@4@1"));
}

} // namespace
