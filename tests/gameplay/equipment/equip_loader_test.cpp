/*
 * Checks how the equipment loaders turn a model name and a skin name into resource paths, and how
 * they place the loaded model. The direct form returns the node, while the other hands it to a
 * callback after some frames, and both must give the same placement. The last test covers loads
 * that bring nothing.
 */
#include "app/components.h"
#include "gameplay/equipment/bow_loader.h"
#include "support/stage.h"

#include <fstream>
#include <sstream>

namespace {

using engine::Node;

class EquipLoaderTest : public support::Stage {
protected:
    EquipLoaderTest() {
        registerGameComponents();
        // The prefab's own name differs from the asked one and its position is not the origin, so
        // both the renaming and the kept pose can be seen.
        addResource("Prefabs/Bow/TestBow.json", R"({"name": "Model", "position": [0, 1, 0]})");
    }
};

TEST_F(EquipLoaderTest, aSkinIsLoadedOnlyWhenTheRowNamesOne) {
    struct Case {
        std::string skin;
        bool required;
    };
    BowLoader loader;
    // The words "none" and "None" count as no skin, and the skin path then stays empty.
    for (const Case& c : {Case{"", false}, Case{"none", false}, Case{"None", false}, Case{"Gold", true}}) {
        loader.init("TestBow", c.skin, EquipType::Bow);
        EXPECT_EQ(loader.requiresSkin(), c.required) << c.skin;
        EXPECT_EQ(loader.assetPath(), "Prefabs/Bow/TestBow");
        EXPECT_EQ(loader.skinPath(), c.required ? "Prefabs/Bow/Gold" : "");
    }
}

TEST_F(EquipLoaderTest, bothFormsPlaceTheModelUnderTheRootByItsNameAndKeepItsPose) {
    Node& root = build(R"({"name": "root"})");
    EquipLoader loader;
    loader.init("TestBow", "", EquipType::Bow);
    Node* made = loader.loadSync(&root);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "TestBow");
    EXPECT_EQ(made->parent(), &root);
    EXPECT_EQ(made->localPosition(), engine::Vec3(0, 1, 0));

    // Collecting the nodes in a list would reveal a callback that ran twice.
    std::vector<Node*> arrived;
    BowLoader bows;
    bows.init("TestBow", "", EquipType::Bow);
    bows.loadAsync(&root, [&](Node* bow) { arrived.push_back(bow); });
    runFrames(5);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0]->parent(), &root);
}

TEST_F(EquipLoaderTest, withoutANameNothingLoadsAndABowThatCannotBeReadIsReported) {
    EquipLoader loader;
    loader.init("", "", EquipType::Arm);
    bool called = false;
    loader.loadAsync(nullptr, [&](Node*) { called = true; });
    runFrames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(loader.loadSync(nullptr), nullptr);

    BowLoader bow;
    bow.init("NoSuchBow", "", EquipType::Bow);
    EXPECT_EQ(bow.loadSync(nullptr), nullptr);
    // The failed load above is intended, so the errors it logged are taken out before going on.
    log.takeErrors();
    std::ifstream crashes(dataFolder / "crashes.log");
    std::stringstream text;
    text << crashes.rdbuf();
    EXPECT_THAT(text.str(), testing::HasSubstr("Android Load Bow AssetBundle Error."));
    EXPECT_THAT(text.str(),
                testing::HasSubstr("asset_file_pathPrefabs/Bow/NoSuchBow;asset_names = NoSuchBow"));
}

} // namespace
