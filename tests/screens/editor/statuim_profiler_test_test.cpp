/*
 * Tests a panel of switches that turns scene objects and ground textures off and on. The fixture
 * builds the panel, its props and a ground material with two textures, and then runs frames in
 * which the panel fills its list from a template switch. The tests find a switch by its label,
 * click it and look at the object or the texture slot behind it.
 */
#include "app/components.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/bitmap.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics/text.h"
#include "screens/editor/statuim_profiler_test.h"
#include "support/stage.h"

using namespace engine;

namespace {

/// A panel over a ground with two textured slots and a root of two props.
class ProfilerPanel : public support::Stage {
protected:
    ProfilerPanel() {
        registerGameComponents();
        panel = &build(R"({
          "name": "Panel",
          "components": {"StatuimProfilerTest": {"root": "Props", "goToggle": "List/Toggle",
                                                 "groundRender": "Ground"}},
          "children": [
            {"name": "Props", "children": [{"name": "Barrel"}, {"name": "Crate"}]},
            {"name": "Ground", "components": {"MeshRenderer": {}}},
            {"name": "List", "children": [
              {"name": "Toggle", "components": {"Toggle": {"isOn": true}},
               "children": [{"name": "label", "components": {"Text": {"text": "template"}}}]}
            ]}
          ]
        })");
        ground = std::make_shared<Material>();
        ground->setTexture("_MainTex", mainTex);
        ground->setTexture("_MaskTex", maskTex);
        panel->find("Ground")->require<MeshRenderer>().materials = {ground};
        // The material must be in place before these frames, because the panel reads its slots
        // when it builds the list.
        runFrames(2);
    }

    // Fetched anew on each call, since the renderer may by then hold a copy of its own; ground
    // remains the material that was handed over.
    Material& groundMaterial() { return *panel->find("Ground")->require<MeshRenderer>().sharedMaterial(); }

    /// Clicks the listed switch with that label, as a finger would.
    void click(const std::string& label) {
        Toggle& toggle = panel->find("List/" + label)->require<Toggle>();
        // Selecting comes before the click, so whatever asks the event system during the click
        // finds this switch.
        EventSystem::current().select(&toggle);
        toggle.clicked();
    }

    Node* panel = nullptr;
    std::shared_ptr<Material> ground;
    std::shared_ptr<Texture> mainTex = std::make_shared<Texture>(Bitmap(2, 2));
    std::shared_ptr<Texture> maskTex = std::make_shared<Texture>(Bitmap(2, 2));
};

TEST_F(ProfilerPanel, ListsTheTextureSlotsASeparatorAndTheRootsChildrenUnderAHiddenTemplate) {
    const Node& list = *panel->find("List");
    EXPECT_FALSE(list.find("Toggle")->isActiveSelf());
    std::vector<std::string> labels;
    for (const Node* item : list.children())
        if (item->isActiveSelf())
            labels.push_back(item->getInChildren<Text>()->text);
    // The slots come first, in this order, and are listed even where no texture was set: the
    // fixture fills _MainTex and _MaskTex alone. The hidden template is left out by the filter
    // above.
    EXPECT_THAT(labels, testing::ElementsAre("_MainTex", "_RTex", "_GTex", "_BTex", "_ATex", "_MaskTex",
                                             "=================", "Barrel", "Crate"));
}

TEST_F(ProfilerPanel, SwitchesHideAndShowTheirObjectAndTakeAwayAndGiveBackTheirTexture) {
    click("Crate");
    EXPECT_FALSE(panel->find("Props/Crate")->isActiveSelf());
    EXPECT_TRUE(panel->find("Props/Barrel")->isActiveSelf());
    click("Crate");
    EXPECT_TRUE(panel->find("Props/Crate")->isActiveSelf());

    click("_MaskTex");
    EXPECT_EQ(groundMaterial().texture("_MaskTex"), nullptr);
    EXPECT_EQ(groundMaterial().texture("_MainTex"), mainTex);
    click("_MaskTex");
    // Compares the pointer, so the very same texture has to come back. The panel must hold on to
    // it while the slot is empty.
    EXPECT_EQ(groundMaterial().texture("_MaskTex"), maskTex);
    // The separator switches nothing.
    click("=================");
    EXPECT_TRUE(panel->find("Props/Crate")->isActiveSelf());

    // Unlike a switch, the button is called on the panel directly; it empties the main texture's
    // slot.
    panel->require<StatuimProfilerTest>().onDeleteBtnClick();
    EXPECT_EQ(groundMaterial().texture("_MainTex"), nullptr);
    // The ground's own copy changed; the material it was given stays as it was.
    EXPECT_EQ(ground->texture("_MainTex"), mainTex);
}

} // namespace
