#pragma once

#include "engine/scene/component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class Texture;
class Toggle;
} // namespace engine

/// A rendering test panel: one switch per texture slot of the ground's material, and one per object under
/// `root`, so that a tester sees what each costs by turning it off.
class StatuimProfilerTest final : public engine::Component {
public:
    /// The label of the switch that separates the texture slots from the objects.
    static constexpr const char* SeparatorLabel = "=================";

    void describe(engine::Fields& fields) override;

    /// Shows or hides the object under `root` named like the selected switch.
    void onToggleValueChanged(bool visible);
    /// Gives the ground's slot named like the selected switch its first texture back, or takes it away.
    void onTextureTest(bool visible);
    /// Takes the ground's "_MainTex" away.
    void onDeleteBtnClick();
    void onAddBtnClick() {}

private:
    void start() override;
    /// A shown copy of the switch template, labelled `label`, that calls `changed` with its state.
    void addToggle(const std::string& label, void (StatuimProfilerTest::*changed)(bool));
    /// The label of the switch that the latest touch began on; empty when there is none.
    static std::string selectedLabel();

    engine::Ref<engine::Node> root;
    engine::Ref<engine::Toggle> goToggle;
    engine::Ref<engine::MeshRenderer> groundRender;
    std::vector<std::string> texs{"_MainTex", "_RTex", "_GTex", "_BTex", "_ATex", "_MaskTex"};
    /// Each slot's texture as the test began.
    std::map<std::string, std::shared_ptr<engine::Texture>> texsMap;
    int listed = 0; ///< the switches made so far
};
