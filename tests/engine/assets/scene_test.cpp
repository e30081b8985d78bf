#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "probes.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// Looks for another node of the scene as it wakes.
class Seeker final : public Component {
public:
    void describe(Fields& fields) override { fields("lookFor", lookFor); }

    std::string lookFor;
    Node* found = nullptr;

protected:
    void awake() override { found = scene::find(lookFor); }
};

/// Holds an asset that its scene names.
class Holder final : public Component {
public:
    void describe(Fields& fields) override { fields("prop", prop); }

    std::shared_ptr<Template> prop;
};

class SceneTest : public probes::ProbeStage {
protected:
    SceneTest() {
        registerComponents<Seeker, Holder>();
        addScene("Lobby", R"({"children": [
            {"name": "map", "tag": "Map", "components": {"Seeker": {"lookFor": "panel/close"}},
             "children": [{"name": "hidden", "active": false}]},
            {"name": "panel", "children": [{"name": "close"}]}]})");
        addScene("Overlay", R"({"children": [{"name": "loading"}]})");
        scene::loaded().add([this](const std::string& name) { loads.push_back(name); });
    }

    static std::vector<std::string> topNames() {
        std::vector<std::string> names;
        for (const Node* top : scene::topNodes())
            names.push_back(top->name());
        return names;
    }

    std::vector<std::string> loads;
};

TEST_F(SceneTest, aSceneReplacesTheOneBeforeAndKeepsWhatIsKeptAcrossScenes) {
    Node& global = Node::create("global");
    global.keepAcrossScenes();
    Node::create("stray");

    ASSERT_TRUE(scene::load("Lobby"));

    EXPECT_THAT(topNames(), ElementsAre("global", "map", "panel"));
    EXPECT_EQ(scene::activeName(), "Lobby");
    EXPECT_THAT(loads, ElementsAre("Lobby"));
}

TEST_F(SceneTest, whatOnlyTheSceneBeforeUsedIsLetGoOfOnceItIsFreed) {
    addResource("Props/crate.json", R"({"name": "crate"})");
    addResource("Props/lamp.json", R"({"name": "lamp"})");
    addScene("Dock", R"({"children": [{"name": "a", "components": {"Holder": {"prop": "Props/crate"}}},
                                      {"name": "b", "components": {"Holder": {"prop": "Props/lamp"}}}]})");
    addScene("Quay", R"({"children": [{"name": "b", "components": {"Holder": {"prop": "Props/lamp"}}}]})");
    ASSERT_TRUE(scene::load("Dock"));
    const std::weak_ptr<Template> crate = resources().load<Template>("Props/crate");
    const std::weak_ptr<Template> lamp = resources().load<Template>("Props/lamp");
    ASSERT_FALSE(crate.expired());

    ASSERT_TRUE(scene::load("Quay"));
    runFrames(1);

    EXPECT_TRUE(crate.expired()) << "only the dock used it";
    EXPECT_EQ(resources().load<Template>("Props/lamp"), lamp.lock()) << "the quay uses it too";
    ASSERT_TRUE(scene::load("Overlay", scene::Mode::Add));
    runFrames(1);
    EXPECT_FALSE(lamp.expired()) << "an added scene leaves the one there whole";
}

TEST_F(SceneTest, anAddedSceneJoinsTheOneThereAndLeavesTheActiveName) {
    ASSERT_TRUE(scene::load("Lobby"));
    ASSERT_TRUE(scene::load("Overlay", scene::Mode::Add));

    EXPECT_THAT(topNames(), ElementsAre("map", "panel", "loading"));
    EXPECT_EQ(scene::activeName(), "Lobby");
    EXPECT_THAT(loads, ElementsAre("Lobby", "Overlay"));
}

TEST_F(SceneTest, everyNodeOfASceneIsThereBeforeTheFirstWakes) {
    ASSERT_TRUE(scene::load("Lobby"));

    const Node* map = scene::find("map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->require<Seeker>().found, scene::find("panel/close"));
    EXPECT_NE(scene::find("panel/close"), nullptr);
}

TEST_F(SceneTest, findingLooksAtActiveNodesOnly) {
    ASSERT_TRUE(scene::load("Lobby"));

    EXPECT_EQ(scene::find("close"), scene::find("panel/close"))
        << "a name alone is looked for at every depth";
    EXPECT_EQ(scene::find("map/hidden"), nullptr);
    EXPECT_EQ(scene::find("hidden"), nullptr);
    EXPECT_EQ(scene::findWithTag("Map"), scene::find("map"));
    scene::find("map")->setActive(false);
    EXPECT_EQ(scene::findWithTag("Map"), nullptr);
}

TEST_F(SceneTest, aSceneThatCannotBeReadChangesNothing) {
    ASSERT_TRUE(scene::load("Lobby"));
    addScene("Broken", R"({"children": [{"name": "x", "components": {"Nothing": {}}}]})");

    EXPECT_FALSE(scene::load("Absent"));
    EXPECT_FALSE(scene::load("Broken"));

    EXPECT_THAT(log.takeErrors(),
                ElementsAre(HasSubstr("Scenes/Absent.json"),
                            testing::AllOf(HasSubstr("Scenes/Broken.json"), HasSubstr("\"x\""))));
    EXPECT_THAT(topNames(), ElementsAre("map", "panel"));
    EXPECT_EQ(scene::activeName(), "Lobby");
}

TEST_F(SceneTest, scenesAreLookedForInThePackagesScenesFolderOnly) {
    addResource("Scenes/Lobby.json", R"({"children": [{"name": "impostor"}]})");
    addResource("Scenes/Stray.json", R"({"children": [{"name": "stray"}]})");

    ASSERT_TRUE(scene::load("Lobby"));
    EXPECT_THAT(topNames(), ElementsAre("map", "panel"));
    EXPECT_FALSE(scene::load("Stray")) << "the resources hold no scenes";
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("Scenes/Stray.json")));
}

TEST_F(SceneTest, aSceneLoadsOverFrames) {
    const auto request = scene::loadAsync("Lobby");
    EXPECT_FALSE(request->isDone());
    EXPECT_TRUE(topNames().empty());

    runFrames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->result());
    EXPECT_THAT(topNames(), ElementsAre("map", "panel"));

    const auto failing = scene::loadAsync("Absent");
    runFrames(1);
    EXPECT_TRUE(failing->isDone());
    EXPECT_FALSE(failing->result());
    log.takeErrors();
}

TEST_F(SceneTest, aSceneFromABundleLoadsByItsPath) {
    addResource("Levels/dock.scene.json", R"({"children": [{"name": "pier"}]})");
    const auto scene = resources().load<SceneAsset>("Levels/dock");
    ASSERT_NE(scene, nullptr);

    const auto request = scene::loadAsync(scene, scene::Mode::Add);
    runFrames(1);
    EXPECT_TRUE(request->result());
    EXPECT_THAT(topNames(), ElementsAre("pier"));
    EXPECT_THAT(loads, ElementsAre("dock"));
}

} // namespace
