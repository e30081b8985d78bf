#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/event_system.h"
#include "framework/boot/booted_game.h"
#include "framework/boot/global.h"

#include <gmock/gmock.h>

// The scenes that only developers open, each opened as `--scene NAME` opens it: once the game has booted.
namespace {

/// Frames a developer scene is given to open, and then to settle.
constexpr int openingFrames = 300;
constexpr int settlingFrames = 120;

class DeveloperScene : public support::BootedGame, public testing::WithParamInterface<const char*> {
protected:
    /// Boots and opens the scene as the program does for `--scene`; false when it never became the active
    /// one.
    bool open(const std::string& name) {
        Global::OpenAfterBoot(name);
        boot();
        bool opened = false;
        for (int frame = 0; frame < openingFrames && !opened; ++frame) {
            runFrames();
            opened = engine::scene::activeName() == name;
        }
        runFrames(settlingFrames);
        return opened;
    }
};

TEST_P(DeveloperScene, OpensAfterTheBootWithoutAnError) {
    EXPECT_TRUE(open(GetParam()));
    EXPECT_THAT(log.takeErrors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachScene, DeveloperScene,
                         testing::Values("Rec", "VombrelSdkDemo", "LevelEditor", "StatuimProfilerTest",
                                         "DebugScripts"));

using DeveloperScenes = DeveloperScene;

TEST_F(DeveloperScenes, TheLevelEditorStartsTheDesignersLevel) {
    ASSERT_TRUE(open("LevelEditor"));
    EXPECT_TRUE(log.saw("Receive Config is Read."));
    EXPECT_EQ(RuntimeProxy<QV::Data::PlayerProxy>()->param().choosenFieldID, 1);
    EXPECT_THAT(log.takeErrors(), testing::IsEmpty());
}

TEST_F(DeveloperScenes, TheProfilerPanelsSwitchesHideTheirPropAndDeleteTakesTheGroundsTexture) {
    ASSERT_TRUE(open("StatuimProfilerTest"));
    engine::Node* list = engine::scene::find("Canvas/List");
    engine::Node* ring = engine::scene::find("Props/RingTarget");
    ASSERT_TRUE(list && ring);
    engine::Toggle* toggle = nullptr;
    for (engine::Node* item : list->children())
        if (item->isActiveSelf() && item->name() == "RingTarget")
            toggle = item->get<engine::Toggle>();
    ASSERT_NE(toggle, nullptr) << "the panel lists no switch for the ring target";
    engine::EventSystem::current().select(toggle);
    toggle->clicked();
    EXPECT_FALSE(ring->isActiveSelf());
    toggle->clicked();
    EXPECT_TRUE(ring->isActiveSelf());

    const engine::Material* ground =
        engine::scene::find("Ground")->require<engine::MeshRenderer>().sharedMaterial().get();
    ASSERT_NE(ground, nullptr);
    // The DELETE button at the bottom left of the panel, tapped by a finger.
    tap({160, 62});
    runFrames(2);
    ground = engine::scene::find("Ground")->require<engine::MeshRenderer>().sharedMaterial().get();
    EXPECT_EQ(ground->texture("_MainTex"), nullptr);
    EXPECT_THAT(log.takeErrors(), testing::IsEmpty());
}

} // namespace
