/*
 * Checks how models held in the static slots of StaticObjectManager pass from one match to the
 * next. safeReuse parks them and activeReused switches a parked one on again, while safeFree lets
 * go of the field for good. The slots are static, so they do not belong to a single test or match.
 */
#include "app/components.h"
#include "gameplay/arrow/arrow_manager.h"
#include "gameplay/field/static_object_manager.h"
#include "support/stage.h"

using namespace engine;

namespace {

class StaticObjectManagerTest : public support::Stage {
protected:
    StaticObjectManagerTest() { registerGameComponents(); }
};

TEST_F(StaticObjectManagerTest, ParkedModelsWaitSwitchedOffAndOnlyKeptKindsComeBack) {
    Node& rig = build(R"({"name": "rig", "position": [3, 2, 1]})");
    // Under the rig the arm stands at (4, 3, 2) in the world, so the zero position below can't be
    // left over from the start.
    StaticObjectManager::goArm = build(R"({"name": "Arm", "position": [1, 1, 1]})", &rig);
    StaticObjectManager::goBow = build(R"({"name": "Bow", "children": [{"name": "string",
                                           "children": [{"name": "Arrow"}]}]})",
                                       &rig);
    ArrowManager::getInstance(QV::Protobuf::ProArrowCfg{}, 3);
    StaticObjectManager::safeReuse();
    runFrames();
    EXPECT_EQ(ArrowManager::current(), nullptr) << "the next match would shoot this match's arrows";
    for (Node* model : {StaticObjectManager::goArm.get(), StaticObjectManager::goBow.get()}) {
        ASSERT_TRUE(model);
        EXPECT_EQ(model->parent(), nullptr);
        EXPECT_EQ(model->position(), Vec3(0, 0, 0));
        EXPECT_FALSE(model->isActiveSelf());
    }
    // The bow is parked without the arrow that hung under its string.
    EXPECT_EQ(StaticObjectManager::goBow->find("string/Arrow"), nullptr);

    // The answer tells whether a parked model was switched on. The crosshair and arrow slots were
    // not filled in this test.
    EXPECT_TRUE(StaticObjectManager::activeReused(EquipType::Bow));
    EXPECT_TRUE(StaticObjectManager::goBow->isActiveSelf());
    EXPECT_FALSE(StaticObjectManager::activeReused(EquipType::Crosshair));
    EXPECT_FALSE(StaticObjectManager::activeReused(EquipType::Arrow));
}

TEST_F(StaticObjectManagerTest, AForgottenFieldIsDestroyed) {
    StaticObjectManager::goField = build(R"({"name": "field"})");
    // A second handle to the same node. An empty goField could just mean a cleared slot; this
    // handle turning false as well shows that the node itself is gone.
    engine::Ref<Node> field = StaticObjectManager::goField;
    StaticObjectManager::safeFree();
    runFrames();
    EXPECT_FALSE(StaticObjectManager::goField);
    EXPECT_FALSE(field);
}

} // namespace
