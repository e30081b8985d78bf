/*
 * Loads equipment prefabs through an EquipPrefabLoader on a test stage and checks where the made
 * nodes end up. A call to init fixes the name and type that the prefab path is built from, and
 * LoadAsync then takes a parent and a callback. The tests run five frames before they look at what
 * the callbacks recorded.
 */
#include "app/components.h"
#include "gameplay/equipment/equip_prefab_loader.h"
#include "support/stage.h"

using namespace engine;

namespace {

class EquipPrefabLoaderTest : public support::Stage {
protected:
    EquipPrefabLoaderTest() {
        registerGameComponents();
        addResource("Prefabs/Arm/TestArm.json", R"({"name": "TestArm", "position": [4, 4, 4]})");
        addResource("Prefabs/Bow/TestBow.json", R"({"name": "TestBow"})");
    }
};

TEST_F(EquipPrefabLoaderTest, OneLoaderSetUpAgainLoadsBothPiecesEachUnderItsOwnRoot) {
    Node& mount = build(R"({"name": "mount"})");
    EquipPrefabLoader loader;
    std::vector<std::string> arrived;
    loader.init("TestArm", Material_Feature::PBR, EquipType::Arm);
    EXPECT_EQ(loader.prefabPath(), "Prefabs/Arm/TestArm");
    loader.LoadAsync(&mount,
                     [&](Node* made) { arrived.push_back(made->name() + "@" + made->parent()->name()); });
    // No frame has run since the first LoadAsync, so that load must keep its own name and parent
    // although the loader is set up anew.
    loader.init("TestBow", Material_Feature::PBR, EquipType::Bow);
    loader.LoadAsync(nullptr, [&](Node* made) { arrived.push_back(made->name()); });
    runFrames(5);
    EXPECT_THAT(arrived, testing::UnorderedElementsAre("TestArm@mount", "TestBow"));
    // The prefab itself says (4, 4, 4), so zero shows that a mounted piece drops the position from
    // its file.
    EXPECT_EQ(mount.find("TestArm")->localPosition(), Vec3(0, 0, 0));
}

TEST_F(EquipPrefabLoaderTest, WithoutANameNothingLoadsAndSkinsAreRefused) {
    EquipPrefabLoader loader;
    loader.init("", Material_Feature::PBR, EquipType::Bow);
    bool called = false;
    loader.LoadAsync(nullptr, [&](Node*) { called = true; });
    runFrames(5);
    EXPECT_FALSE(called);
    EXPECT_THROW(loader.skip("Bow/skin"), std::logic_error);
}

} // namespace
