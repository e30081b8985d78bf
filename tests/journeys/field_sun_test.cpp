#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/render/light.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/booted_game.h"
#include "framework/quality/renderer_gather.h"
#include "framework/quality/target_renderer_gather.h"
#include "gameplay/field/base_field.h"
#include "gameplay/field/static_object_manager.h"
#include "tools/playtest/archer.h"

// Level 1 on each field: the field answers for the sun that its scenery was baked under, so the targets'
// planar shadows fall the way the baked ones do and the bow's highlight comes from the same side.
namespace {

using engine::Vec3;

struct SunField {
    const char* name;
    int shape;
};

class FieldSunJourney : public support::BootedGame, public testing::WithParamInterface<SunField> {
protected:
    Archer archer{host, runner, {.style = Archer::Style::Perfect, .seed = 7}};
};

TEST_P(FieldSunJourney, TargetsAndTheBowTakeTheSunOfTheFieldsScene) {
    // The middle tier: its bow is the one whose highlight the field's sun sets.
    host.device.figures = {engine::GraphicsApi::Vulkan, 256, 1000};
    boot();
    ASSERT_TRUE(archer.boot());
    const auto* fields = Proxy<QV::Data::FieldDataProxy>();
    ASSERT_TRUE(fields && fields->get(1));
    const_cast<QV::Protobuf::ProFieldDataCfg*>(fields->get(1))->FieldShapeID = GetParam().shape;
    ASSERT_TRUE(archer.enterLevel(1)) << "the first level did not open";

    engine::Node* field = StaticObjectManager::goField.get();
    ASSERT_TRUE(field);
    const BaseField* plugin = field->getInChildren<BaseField>(engine::Search::All);
    ASSERT_TRUE(plugin) << "the field carries no plugin to answer for its light";
    const engine::Light* sun = field->getInChildren<engine::Light>(engine::Search::All);
    ASSERT_TRUE(sun) << "the field has no sun";
    const Vec3 baked = sun->node().forward();
    EXPECT_LT(glm::distance(plugin->sunDirection(), baked), 1e-4f);

    const std::vector<TargetRendererGather*> targets = engine::scene::findAll<TargetRendererGather>();
    ASSERT_FALSE(targets.empty());
    for (const TargetRendererGather* target : targets)
        for (const auto& renderer : target->Renderers) {
            ASSERT_TRUE(renderer && renderer->sharedMaterial()) << target->node().path();
            const engine::Vec4 light = renderer->sharedMaterial()->vector("_LightDir");
            EXPECT_LT(glm::distance(Vec3(light), baked), 1e-4f) << target->node().path();
        }

    ASSERT_TRUE(StaticObjectManager::goBow);
    const auto* bow = StaticObjectManager::goBow->getInChildren<RendererGather>(engine::Search::All);
    ASSERT_TRUE(bow && bow->Fit_Renderer && bow->Fit_Renderer->sharedMaterial());
    const engine::Vec4 highlight = bow->Fit_Renderer->sharedMaterial()->vector("_LightDir");
    // The bow's shader takes the sun with its height turned over.
    EXPECT_LT(glm::distance(Vec3(highlight), Vec3(baked.x, -baked.y, baked.z)), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldSunJourney,
                         testing::Values(SunField{"Military", 1}, SunField{"Harbour", 2000},
                                         SunField{"Garage", 2100}, SunField{"MilitaryBundle", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
