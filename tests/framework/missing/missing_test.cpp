#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/scene/node.h"
#include "framework/missing/missing.h"
#include "support/stage.h"

namespace {

using QV::Missing::Field_Missing;
using QV::Missing::Target_Missing;

/// A field model whose material came without its shader.
class MissingTest : public support::Stage {
protected:
    std::shared_ptr<engine::Material> brokenMaterial(engine::Node& node) {
        auto material = std::make_shared<engine::Material>();
        node.add<engine::MeshRenderer>().materials = {material};
        return material;
    }
};

TEST_F(MissingTest, AFieldModelGetsItsShaderBackOnItsSharedMaterial) {
    engine::Node& field = build(R"({"name": "field", "children": [{"name": "Object1070"}]})");
    const auto material = brokenMaterial(*field.find("Object1070"));
    runFrames();
    Field_Missing::MakeUp("FIELD");
    ASSERT_TRUE(material->shader);
    EXPECT_EQ(material->shader->name(), "ETC+Alpha/Unlit/Transparent");

    EXPECT_EQ(Field_Missing::getMissing("forest").size(), 2U);
    EXPECT_TRUE(Field_Missing::getMissing("moon").empty());
    Field_Missing::MakeUp("moon"); // nothing to mend
}

TEST_F(MissingTest, TargetKeysComeFromTheBundleOrTheAsset) {
    const struct {
        const char* file;
        const char* key;
    } cases[] = {
        {"CmsBarrel@Barrel_3", "Barrel"}, {"CmsEtc@Doll", "DollWoodman"}, {"CmsRing@Ring_7", "Ring_7"}};
    for (const auto& [file, key] : cases)
        EXPECT_EQ(Target_Missing::getHandler(file), key) << file;
}

TEST_F(MissingTest, TwoMovingTargetsGetTheirPoseFixed) {
    engine::Node& wave = build(R"({"name": "t", "children": [{"name": "move_target_B03", "children": [
        {"name": "Dummy001", "rotation": [10, 20, 30], "children": [{"name": "move target_B_S", "position": [1, 1, 1]}]},
        {"name": "move target_B"}]}]})");
    Target_Missing::setTransform("CmsMove@MoveTargetCircleWave", wave);
    EXPECT_NEAR(wave.find("move_target_B03/move target_B")->localPosition().y, 9, 1e-5);
    EXPECT_NEAR(wave.find("move_target_B03/Dummy001/move target_B_S")->localPosition().x, 0, 1e-5);

    engine::Node& stage = build(R"({"name": "s", "children": [{"name": "move target_B04", "children": [
        {"name": "target_B_moving04", "children": [{"name": "target_C_moving"}]}]}]})");
    Target_Missing::setTransform("CmsMove@StageMoveTargeWaveLeftRight", stage);
    EXPECT_NE(stage.find("move target_B04/target_B_moving04/target_B_moving"), nullptr);
    EXPECT_NEAR(stage.find("move target_B04/target_B_moving04")->localScale().y, -1, 1e-5);
}

} // namespace
