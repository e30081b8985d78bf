/*
 * Tests how equipment, effects, targets and baked lightmaps are fitted to the strength of the
 * device and to the field they stand in. The fixture registers the components and adds materials
 * as resources; the tests build nodes from templates, apply a tier or a field, and read keywords,
 * numbers and vectors back from the materials. Equipment changes to another material, which loads
 * over some frames, so those tests run frames before they look. Effects and targets are tuned on
 * the material they already wear, and nodes built with the same resource share it.
 */
#include "engine/render/environment.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "framework/quality/fx_renderer_tune.h"
#include "framework/quality/i_base_field.h"
#include "framework/quality/prefab_lightmap_data.h"
#include "framework/quality/renderer_gather.h"
#include "framework/quality/target_renderer_gather.h"
#include "support/stage.h"

namespace {

/// A field with a low sun from the front left.
class SunnyField final : public IBaseField {
public:
    void windTakeEffect(engine::Vec3) override {}
    // The y is negative so that a change of sign shows: equipment gets the direction with y turned
    // to 0.6, while targets get it as it is.
    engine::Vec3 sunDirection() const override { return {0.5f, -0.6f, 0.7f}; }
    engine::Color shadowColor() const override { return {0.1f, 0.2f, 0.3f, 0.5f}; }
    engine::Color sunColor() const override { return {1, 0.9f, 0.8f, 1}; }
};

class RendererTuning : public support::Stage {
protected:
    RendererTuning() {
        // Must come before any build, because the templates name these components.
        engine::registerComponents<RendererGather, FxRendererTune, TargetRendererGather,
                                   PrefabLightmapData>();
        // The worn material's name leads to the variant's path: Bow_3_PBR to
        // Prefabs/Bow/Bow_3/Bow_3_MOBILESPEC, and Arm_PBR, which has no number, to
        // Prefabs/Arm/Arm_MOBILEDIFF. Bow_3 has no MOBILEDIFF variant here, and the test of a
        // missing variant relies on that.
        addResource("Equip/Bow_3_PBR.mat.json", R"({"shader": "Equipment/PBR"})");
        // The variant starts with the opposite of the keywords it should end up with, so the test
        // can see both being switched.
        addResource("Prefabs/Bow/Bow_3/Bow_3_MOBILESPEC.mat.json",
                    R"({"shader": "Equipment/MobileSpec", "keywords": ["GRAY_ON", "METALLIC_OFF"]})");
        addResource("Equip/Arm_PBR.mat.json", R"({"shader": "Equipment/PBR"})");
        addResource("Prefabs/Arm/Arm_MOBILEDIFF.mat.json", R"({"shader": "Equipment/MobileDiffuse"})");
        addResource("Equip/glow.mat.json", R"({"shader": "Unlit/QV_GlowCutoutGradient"})");
    }

    /// A piece of equipment that wears `material`, with its effect material second.
    RendererGather& equipment(std::string_view material, std::string_view extra = "") {
        // The extra text is pasted in after the gatherer's entry, so it has to begin with a comma.
        // The doubled braces are the format's way of writing single ones, and the path "." means
        // the node itself.
        engine::Node& node = build(fmt::format(R"({{"name": "equipment", "components": {{
            "MeshRenderer": {{"materials": ["{}", "Equip/glow"]}},
            "RendererGather": {{"Fit_Renderer": "."}} {}}}}})",
                                               material, extra));
        return node.require<RendererGather>();
    }

    static std::shared_ptr<engine::Material> worn(RendererGather& gather) {
        return gather.Fit_Renderer->sharedMaterial();
    }

    SunnyField field;
};

TEST_F(RendererTuning, AWeakerDeviceGetsTheVariantThatTheMaterialsNameLeadsTo) {
    RendererGather& bow = equipment("Equip/Bow_3_PBR");
    // This only starts the change: the variant is loaded over the next frames. The field is
    // applied in between, so the gatherer has to remember it and pass its sun on once the variant
    // is there.
    bow.ApplyMaterial(Material_Feature::MOBILESPEC);
    bow.ApplyMaterial(&field); // while the variant is on its way
    runFrames(3);
    const std::shared_ptr<engine::Material> variant = worn(bow);
    ASSERT_TRUE(variant);
    EXPECT_EQ(variant->name(), "Bow_3_MOBILESPEC");
    // The keywords work in pairs. Turning one on must turn its opposite off, or the shader would
    // be asked for both at once.
    EXPECT_TRUE(variant->hasKeyword("GRAY_OFF"));
    EXPECT_TRUE(variant->hasKeyword("METALLIC_ON"));
    EXPECT_FALSE(variant->hasKeyword("GRAY_ON"));
    EXPECT_FALSE(variant->hasKeyword("METALLIC_OFF"));
    EXPECT_EQ(variant->color("_LightColor"), field.sunColor()) << "the field's sun reaches the late variant";
    EXPECT_EQ(variant->vector("_LightDir"), engine::Vec4(0.5f, 0.6f, 0.7f, 0));

    bow.ApplyMaterial(Material_Feature::MOBILESPEC);
    runFrames(3);
    // Comparing pointers shows that the material was left in place and not replaced by another of
    // the same name.
    EXPECT_EQ(worn(bow), variant) << "the variant's own name says that it is the one wanted";

    RendererGather& arm = equipment("Equip/Arm_PBR");
    arm.ApplyMaterial(Material_Feature::MOBILEDIFF);
    runFrames(3);
    EXPECT_EQ(worn(arm)->name(), "Arm_MOBILEDIFF") << "a name without a number";
    arm.ApplyMaterial(&field);
    EXPECT_EQ(worn(arm)->vector("_LightDir"), engine::Vec4(0)) << "only the MOBILESPEC variant takes the sun";
}

TEST_F(RendererTuning, TheVariantInUseLoadsNothingButStillTunesTheEffect) {
    RendererGather& bow = equipment("Equip/Bow_3_PBR", R"(, "FxRendererTune": {})");
    const std::shared_ptr<engine::Material> own = worn(bow);
    // The name already ends in PBR, so the variant asked for is the one in use and the pointer
    // must stay the same.
    bow.ApplyMaterial(Material_Feature::PBR);
    runFrames(3);
    EXPECT_EQ(worn(bow), own);

    // Nothing has called the tuner directly up to here. The HIGHQ keyword and the intensity of 0.5
    // therefore come from the gatherer's call above, which passes the tier on even when it loads
    // nothing.
    const FxRendererTune::WrapMaterial glow = bow.node().require<FxRendererTune>().GetSecondaryMaterial();
    ASSERT_EQ(glow.ShaderType, FxRendererTune::FxShaderType::GrowCutoutGradient);
    EXPECT_TRUE(glow.Mat->hasKeyword("HIGHQ"));
    EXPECT_FALSE(glow.Mat->hasKeyword("MIDDLEQ"));
    EXPECT_FALSE(glow.Mat->hasKeyword("LOWQ"));
    EXPECT_FLOAT_EQ(glow.Mat->number("_Intensity"), 0.5f);

    // The wrapper holds a shared pointer to the material, so the checks below see the change
    // although the wrapper is passed as a constant.
    bow.node().require<FxRendererTune>().ApplyMaterial(Material_Feature::MOBILEDIFF, glow);
    EXPECT_TRUE(glow.Mat->hasKeyword("LOWQ"));
    EXPECT_FALSE(glow.Mat->hasKeyword("HIGHQ"));
    EXPECT_FLOAT_EQ(glow.Mat->number("_Intensity"), 0.3f);
    EXPECT_EQ(glow.Mat->vector("_BorderScale"), engine::Vec4(1, 1, 1, 1)) << "only the glow's reach changes";
}

TEST_F(RendererTuning, TheEffectsOfAWeakerDeviceEmitFewerParticles) {
    // The intensities are a dictionary written as two lists matched by position: PBR 4, MOBILESPEC
    // 3, MOBILEDIFF 2. Of the two particle systems, the tuner is told about "sparks" alone.
    engine::Node& node = build(R"({"name": "effect", "components": {
        "MeshRenderer": {"material": "Equip/glow"}, "RendererGather": {"Fit_Renderer": "."},
        "FxRendererTune": {"NeedDynaimcEmission": ["sparks"],
                           "TuneGrowIntensity": {"_keys": ["PBR", "MOBILESPEC", "MOBILEDIFF"], "_values": [4, 3, 2]}}},
        "children": [{"name": "sparks", "components": {"ParticleSystem": {"rateOverTime": [10, 20]}}},
                     {"name": "smoke", "components": {"ParticleSystem": {"rateOverTime": 10}}}]})");
    FxRendererTune& tune = node.require<FxRendererTune>();
    const FxRendererTune::WrapMaterial glow = tune.GetSecondaryMaterial();
    // Tuning the material scales the emission too. MOBILEDIFF takes the rate times 0.3, so the
    // range of 10 to 20 becomes 3 to 6.
    tune.ApplyMaterial(Material_Feature::MOBILEDIFF, glow);
    const engine::ParticleSystem& sparks = node.find("sparks")->require<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(sparks.rateOverTime.min, 3);
    EXPECT_FLOAT_EQ(sparks.rateOverTime.max, 6);
    EXPECT_FLOAT_EQ(node.find("smoke")->require<engine::ParticleSystem>().rateOverTime.max, 10)
        << "only the systems listed";
    EXPECT_FLOAT_EQ(glow.Mat->vector("_BorderScale").w, 2) << "the template's own intensities";

    // MOBILESPEC takes the rate times 0.6, and it starts from the 6 left by the call before: 6 *
    // 0.6 = 3.6, not 20 * 0.6 = 12. PBR then leaves the rate alone, so going back to a better tier
    // doesn't restore what was cut.
    tune.ApplyParticleSystem(Material_Feature::MOBILESPEC);
    EXPECT_FLOAT_EQ(sparks.rateOverTime.max, 3.6f) << "each call scales the rate it finds";
    tune.ApplyParticleSystem(Material_Feature::PBR);
    EXPECT_FLOAT_EQ(sparks.rateOverTime.max, 3.6f);
}

TEST_F(RendererTuning, TheDistortionKeepsItsExtrasOnlyOnTheBestDevices) {
    auto distortion = engine::Material::withShader("Unlit/QV_Distortion");
    FxRendererTune& tune =
        build(R"({"name": "fx", "components": {"FxRendererTune": {}}})").require<FxRendererTune>();
    EXPECT_EQ(tune.GetSecondaryMaterial().Mat, nullptr) << "without a gatherer there is none";
    // This node has no gatherer to take a material from, so the wrapper is made by hand with the
    // type that picks the distortion's branch.
    const FxRendererTune::WrapMaterial wrap{FxRendererTune::FxShaderType::Distortion, distortion};
    tune.ApplyMaterial(Material_Feature::PBR, wrap);
    for (const char* keyword : {"USE_HEIGHT", "USE_CUTOUT", "USE_FRESNEL"})
        EXPECT_TRUE(distortion->hasKeyword(keyword)) << keyword;
    tune.ApplyMaterial(Material_Feature::MOBILESPEC, wrap);
    for (const char* keyword : {"USE_HEIGHT", "USE_CUTOUT", "USE_FRESNEL"})
        EXPECT_FALSE(distortion->hasKeyword(keyword)) << keyword;
}

TEST_F(RendererTuning, ANameOutsideTheGrammarFailsAndTheEquipmentKeepsItsMaterial) {
    // Each name breaks the pattern in its own way: something after the tier, an unknown kind, an
    // unknown tier, no tier at all, and a kind in lower case. A missing number is no fault, as
    // Arm_PBR shows.
    for (const char* name : {"Bow_3_PBR_x", "Sword_PBR", "Bow_Shiny", "Bow", "bow_PBR"}) {
        addResource(fmt::format("Equip/{}.mat.json", name), R"({"shader": "Equipment/PBR"})");
        RendererGather& odd = equipment(fmt::format("Equip/{}", name));
        const std::shared_ptr<engine::Material> own = worn(odd);
        try {
            // The name is checked within the call itself, so the exception reaches the caller
            // directly and not some frames later.
            odd.ApplyMaterial(Material_Feature::MOBILEDIFF);
            ADD_FAILURE() << name << " was taken";
        } catch (const std::domain_error& error) {
            EXPECT_THAT(error.what(),
                        testing::HasSubstr("The formula of the name of material is not supported."));
            EXPECT_THAT(error.what(), testing::HasSubstr(name));
        }
        // Gives a load that was started by mistake the time to arrive before the material is
        // compared.
        runFrames(2);
        EXPECT_EQ(worn(odd), own) << name;
    }
}

TEST_F(RendererTuning, AMissingVariantLeavesTheEquipmentWithoutAMaterial) {
    RendererGather& bow = equipment("Equip/Bow_3_PBR");
    // The name fits the pattern, so nothing is thrown. The failure appears only when the load
    // ends, and the old material isn't kept: the renderer is left with none.
    bow.ApplyMaterial(Material_Feature::MOBILEDIFF);
    runFrames(3);
    EXPECT_EQ(worn(bow), nullptr);
    EXPECT_FALSE(log.takeErrors().empty()) << "the loader says which asset it missed";
}

// A target that wears one material and has a shadow height of its own, 0.5, for grounds that give
// none.
class TargetShadows : public RendererTuning {
protected:
    TargetShadows() {
        addResource("Equip/target.mat.json", R"({"shader": "Unlit/NoShadowPlanar"})");
        target = &build(R"({"name": "target", "components": {
            "MeshRenderer": {"material": "Equip/target"},
            "TargetRendererGather": {"Renderers": ["."], "default_shadow_height": 0.5}}})")
                      .require<TargetRendererGather>();
    }

    // Goes through the renderer on each call, so it shows the material worn at that moment.
    engine::Material& material() const { return *target->Renderers.front()->sharedMaterial(); }

    TargetRendererGather* target = nullptr;
};

TEST_F(TargetShadows, EachTierHasItsPlanarShadowOnTheGround) {
    // The third argument is the height of the ground, which ends up in the w of the light's
    // direction, and the fourth sets the shadow's fall-off. The calls in this test build on each
    // other, since all of them write to the same material.
    target->ApplyShadow(Shadow_Feature::Soft_Shadow, &field, 0, 2);
    EXPECT_EQ(material().shader->name(), TargetRendererGather::SOFT_SHADOW);
    EXPECT_TRUE(material().hasKeyword("_FadeByHeight"));
    EXPECT_TRUE(material().hasKeyword("_UpperGround"));
    EXPECT_EQ(material().vector("_LightDir"), engine::Vec4(0.5f, -0.6f, 0.7f, 0.5f))
        << "a ground at zero lies at the target's own shadow height";
    EXPECT_EQ(material().color("_ShadowColor"), field.shadowColor());
    EXPECT_FLOAT_EQ(material().number("_ShadowFalloff"), 2);

    target->ApplyShadow(Shadow_Feature::Hard_Shadow, &field, 1.5f, 0);
    EXPECT_EQ(material().shader->name(), TargetRendererGather::HARD_SHADOW);
    EXPECT_FLOAT_EQ(material().vector("_LightDir").w, 1.5f);
    EXPECT_FLOAT_EQ(material().number("_ShadowFalloff"), 2) << "a height of 0 leaves the fall-off";

    // The ground of 3 must not arrive: only the shader changes, and w stays at the 1.5 of the call
    // before.
    target->ApplyShadow(Shadow_Feature::Disable_Shadow, &field, 3, 0);
    EXPECT_EQ(material().shader->name(), TargetRendererGather::NO_SHADOW);
    EXPECT_FLOAT_EQ(material().vector("_LightDir").w, 1.5f) << "without a shadow nothing else changes";
}

TEST_F(TargetShadows, HighlightsShowOnlyOnTheBetterTiersAndOnlyWhereTheTargetAsksForThem) {
    target->ApplySpecular(Material_Feature::MOBILEDIFF, &field);
    EXPECT_FALSE(material().hasKeyword("GRAY_OFF"));

    // PBR turns on GRAY_OFF for any target, but METALLIC_ON needs enable_gross, which this
    // target's template leaves out.
    target->ApplySpecular(Material_Feature::PBR, &field);
    EXPECT_TRUE(material().hasKeyword("GRAY_OFF"));
    EXPECT_FALSE(material().hasKeyword("METALLIC_ON"));

    // Wears the same material resource as the fixture's target, so material() shows what is
    // applied to this one.
    engine::Node& shiny = build(R"({"name": "shiny", "components": {
        "MeshRenderer": {"material": "Equip/target"},
        "TargetRendererGather": {"Renderers": ["."], "enable_gross": true}}})");
    shiny.require<TargetRendererGather>().ApplySpecular(Material_Feature::MOBILESPEC, &field);
    EXPECT_TRUE(material().hasKeyword("METALLIC_ON")) << "the material is shared";
    EXPECT_EQ(material().color("_LightColor"), field.sunColor());
    EXPECT_EQ(material().vector("_LightDir"), engine::Vec4(0.5f, -0.6f, 0.7f, 0));
}

TEST_F(RendererTuning, AFieldsLightmapsGoAfterTheScenesAndItsRenderersCountFromThere) {
    engine::Environment& scene = engine::Node::create("environment").add<engine::Environment>();
    // Three empty slots stand for the lightmaps the scene already has. The field's two must go
    // behind them, at 3 and 4.
    scene.lightmaps.resize(3);
    engine::Node& fieldNode = build(R"({"name": "field",
        "components": {"PrefabLightmapData": {"m_Lightmaps": ["Shaders/noise", "Shaders/noise"],
            "m_RendererInfo": [{"renderer": "ground", "lightmapIndex": 1, "lightmapOffsetScale": [0.5, 0.5, 0.5, 0]},
                               {"renderer": "wall", "lightmapIndex": 0}]}},
        "children": [{"name": "ground", "components": {"MeshRenderer": {}}},
                     {"name": "wall", "components": {"MeshRenderer": {}}}]})");
    fieldNode.require<PrefabLightmapData>().EnableLightmapping();
    // An ASSERT, since the lines below index into the list. The size of 5 also shows that the
    // field's maps were added just once.
    ASSERT_EQ(scene.lightmaps.size(), 5u);
    EXPECT_EQ(scene.lightmaps[0], nullptr) << "the scene's own come first";
    EXPECT_NE(scene.lightmaps[3], nullptr);
    const engine::MeshRenderer& ground = fieldNode.find("ground")->require<engine::MeshRenderer>();
    // The field's own index is moved on by the number of the scene's maps: 3 + 1 = 4 for the
    // ground and 3 + 0 = 3 for the wall.
    EXPECT_EQ(ground.lightmapIndex, 4);
    EXPECT_EQ(ground.lightmapScaleOffset, engine::Vec4(0.5f, 0.5f, 0.5f, 0));
    EXPECT_EQ(fieldNode.find("wall")->require<engine::MeshRenderer>().lightmapIndex, 3);
}

} // namespace
