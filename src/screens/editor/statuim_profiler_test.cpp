/*
 * Builds a column of toggles at start by copying one template: one per texture slot, then a
 * separator, then one per child of `root`. A handler receives only the new state, so it finds its
 * target through the label of the node selected in the event system. texsMap keeps the textures
 * that onTextureTest puts back.
 */
#include "screens/editor/statuim_profiler_test.h"

#include "engine/assets/fields.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/static_batch.h"
#include "engine/render/resources/material.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"

void StatuimProfilerTest::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("root", root)("goToggle", goToggle)("groundRender", groundRender)("texs", texs);
    fields.action("onDeleteBtnClick", [this] { onDeleteBtnClick(); });
    fields.action("onAddBtnClick", [this] { onAddBtnClick(); });
}

void StatuimProfilerTest::start() {
    root->getOrAdd<engine::StaticBatch>();
    // The template only serves as a pattern and stays hidden; addToggle activates each copy
    // itself.
    goToggle->node().setActive(false);
    const std::shared_ptr<engine::Material> ground = groundRender->ownMaterial();
    for (const std::string& slot : texs) {
        addToggle(slot, &StatuimProfilerTest::onTextureTest);
        // Read before a handler can clear the slot, since onTextureTest has no other source for
        // putting the texture back.
        texsMap[slot] = ground ? ground->texture(slot) : nullptr;
    }
    addToggle(SeparatorLabel, nullptr);
    for (const engine::Node* child : root->children())
        addToggle(child->name(), &StatuimProfilerTest::onToggleValueChanged);
}

void StatuimProfilerTest::addToggle(const std::string& label, void (StatuimProfilerTest::*changed)(bool)) {
    engine::Node& copy = engine::instantiate(goToggle->node(), goToggle->node().parent());
    copy.setName(label);
    // The copies stand in one column, one row apart, from the template's place down.
    if (auto* place = copy.get<engine::RectTransform>()) {
        const engine::Vec2 at = place->anchoredPosition();
        // `listed` still excludes this copy: with a template at y 100 and a row height of 30, the
        // first copy stands at 100 and the third at 40.
        place->setAnchoredPosition({at.x, at.y - place->sizeDelta().y * static_cast<float>(listed)});
    }
    ++listed;
    copy.setActive(true);
    if (auto* text = copy.getInChildren<engine::Text>(engine::Search::All))
        text->text = label;
    // The separator passes null: it takes up a row and shows its label, but gets no handler.
    if (!changed)
        return;
    // The Ref is tested at each change, so a toggle that outlives the panel calls nothing.
    const engine::Ref<StatuimProfilerTest> self{this};
    copy.require<engine::Toggle>().onValueChanged.add([self, changed](bool state) {
        if (self)
            (self.get()->*changed)(state);
    });
}

std::string StatuimProfilerTest::selectedLabel() {
    const engine::Node* selected = engine::EventSystem::current().selected();
    const auto* text = selected ? selected->getInChildren<engine::Text>(engine::Search::All) : nullptr;
    return text ? text->text : std::string{};
}

void StatuimProfilerTest::onToggleValueChanged(bool visible) {
    const std::string label = selectedLabel();
    // The loop does not stop at the first match, so children that share a name are shown and
    // hidden together.
    for (engine::Node* child : root->children())
        if (child->name() == label)
            child->setActive(visible);
}

void StatuimProfilerTest::onTextureTest(bool visible) {
    const std::string label = selectedLabel();
    const auto remembered = texsMap.find(label);
    const std::shared_ptr<engine::Material> ground = groundRender->ownMaterial();
    if (remembered == texsMap.end() || !ground)
        return;
    ground->setTexture(label, visible ? remembered->second : nullptr);
}

void StatuimProfilerTest::onDeleteBtnClick() {
    if (const std::shared_ptr<engine::Material> ground = groundRender->ownMaterial())
        ground->setTexture("_MainTex", nullptr);
}
