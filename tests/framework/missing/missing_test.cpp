/*
 * Tests the repairs for models that arrive without their shaders, animations or meshes. The first
 * fixture builds small node trees, strips a material of its shader and hands the tree, or just a
 * name, to the repair under test. The second goes further: it packs zip bundles and writes row
 * files into the data folder, loads the rows into its own DataCore and points Core::DCore at it,
 * so the target repairs find both the rows and the bundles. Materials are held through shared
 * pointers, so a shader put back on the renderer's material is seen through the test's own handle.
 */
#include "data/data_core.h"
#include "engine/animation/animation.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/skinned_mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/missing/missing.h"
#include "support/stage.h"

#include <gmock/gmock.h>
#include <zip.h>

namespace {

using QV::Missing::Env_Missing_Rebuild;
using QV::Missing::Field_Missing;
using QV::Missing::Target_Missing;

/// A field model whose material came without its shader.
class MissingTest : public support::Stage {
protected:
    // The returned pointer is the very material the renderer holds. A repair that gave the
    // renderer a copy would leave this one without a shader, and the test would notice.
    std::shared_ptr<engine::Material> brokenMaterial(engine::Node& node) {
        auto material = std::make_shared<engine::Material>();
        node.add<engine::MeshRenderer>().materials = {material};
        return material;
    }
};

TEST_F(MissingTest, AFieldModelGetsItsShaderBackOnItsSharedMaterial) {
    engine::Node& field = build(R"({"name": "field", "children": [{"name": "Object1070"}]})");
    // The repair gets a field name and no node, so it has to find this one in the scene by itself.
    // The node's name is therefore part of the test's input.
    const auto material = brokenMaterial(*field.find("Object1070"));
    runFrames();
    Field_Missing::MakeUp("FIELD");
    ASSERT_TRUE(material->shader);
    EXPECT_EQ(material->shader->name(), "ETC+Alpha/Unlit/Transparent");

    // An unknown field yields an empty list and no error, which is what lets the repair of "moon"
    // below pass without doing anything.
    EXPECT_EQ(Field_Missing::getMissing("forest").size(), 2U);
    EXPECT_TRUE(Field_Missing::getMissing("moon").empty());
    Field_Missing::MakeUp("moon"); // nothing to mend
}

TEST_F(MissingTest, RainEffectsGetTheirParticleShadersBackByTheEffectsName) {
    // The two effect names differ in case on purpose: both spellings must lead to a row. The path
    // is relative to the weather node, and "rain/fog" checks that a nested particle system is
    // reached too.
    const struct {
        const char* effect;
        const char* path;
        const char* shader;
    } cases[] = {
        {"Environment_Effect_Raindrop", "rain_drop", "Mobile/Particles/Multiply"},
        {"environment_effect_rainstorm", "rain/fog", "Particles/Additive (Soft)"},
    };
    for (const auto& [effect, path, shader] : cases) {
        engine::Node& rain = build(R"({"name": "weather", "children": [{"name": "rain_drop"},
            {"name": "rain", "children": [{"name": "fog"}]}]})");
        auto material = std::make_shared<engine::Material>();
        rain.find(path)->add<engine::ParticleSystem>().materials = {material};
        Env_Missing_Rebuild::MakeUp(effect, rain);
        ASSERT_TRUE(material->shader) << effect;
        EXPECT_EQ(material->shader->name(), shader);
    }
    // An unknown effect and an empty name both give an empty result, so a caller can ask for any
    // name without checking it first.
    EXPECT_TRUE(Env_Missing_Rebuild::getHandler("environment_effect_snow").empty());
    EXPECT_TRUE(Env_Missing_Rebuild::getHandler("").empty());
}

TEST_F(MissingTest, TargetKeysComeFromTheBundleOrTheAsset) {
    // The part before the @ is the bundle and the part after it the asset. Barrel_3 gets the key
    // Barrel, which drops its number; Doll gets a key of its own; Ring_7 is its own key.
    const struct {
        const char* file;
        const char* key;
    } cases[] = {
        {"CmsBarrel@Barrel_3", "Barrel"}, {"CmsEtc@Doll", "DollWoodman"}, {"CmsRing@Ring_7", "Ring_7"}};
    for (const auto& [file, key] : cases)
        EXPECT_EQ(Target_Missing::getHandler(file), key) << file;
}

TEST_F(MissingTest, TwoMovingTargetsGetTheirPoseFixed) {
    // Some of these names have spaces where others have underscores. The lookups below spell the
    // paths the same way, so tidying a name would break them.
    engine::Node& wave = build(R"({"name": "t", "children": [{"name": "move_target_B03", "children": [
        {"name": "Dummy001", "rotation": [10, 20, 30], "children": [{"name": "move target_B_S", "position": [1, 1, 1]}]},
        {"name": "move target_B"}]}]})");
    Target_Missing::setTransform("CmsMove@MoveTargetCircleWave", wave);
    // The template gives this node no position, so the 9 can come only from the repair. The node
    // checked next starts at 1, 1, 1, so its x of 0 shows that an existing position is
    // overwritten.
    EXPECT_NEAR(wave.find("move_target_B03/move target_B")->localPosition().y, 9, 1e-5);
    EXPECT_NEAR(wave.find("move_target_B03/Dummy001/move target_B_S")->localPosition().x, 0, 1e-5);

    engine::Node& stage = build(R"({"name": "s", "children": [{"name": "move target_B04", "children": [
        {"name": "target_B_moving04", "children": [{"name": "target_C_moving"}]}]}]})");
    Target_Missing::setTransform("CmsMove@StageMoveTargeWaveLeftRight", stage);
    // The child was built as target_C_moving, so finding target_B_moving in its place shows that
    // the repair also puts names right. The parent's y scale of -1 turns it upside down.
    EXPECT_NE(stage.find("move target_B04/target_B_moving04/target_B_moving"), nullptr);
    EXPECT_NEAR(stage.find("move target_B04/target_B_moving04")->localScale().y, -1, 1e-5);
}

/// A bow whose model came out of its bundle without its animations, and a target that lost a mesh: the
/// repair tables point into a bundle built here, a zip of models as the content build packs them.
class BrokenBundleTest : public MissingTest {
protected:
    // One file of the bundle: its name inside the zip and its content.
    struct Entry {
        std::string name;
        std::string bytes;
    };

    BrokenBundleTest() {
        const std::string bow = model("Bow_100"), arrow = model("Arrow_100");
        // The templates name their models without folder or extension, and the names lead to
        // entries of the same bundle: "bow" to bow.glb, "bow#pull" to the clip pull inside it. The
        // asset "shaft" differs from its model "arrow", so the test shows that the lookup goes by
        // the asset's name.
        bundle("Target/cmsbow.ab", {{"bow_moves.json", R"({"name": "bow_moves", "model": "bow",
                                                          "components": {"Animation": {"clip": "bow#pull"}}})"},
                                    {"bow.glb", bow},
                                    {"shaft.json", R"({"name": "shaft", "model": "arrow"})"},
                                    {"arrow.glb", arrow}});
        dataFolder.write("Target/cmsjunk.ab", "not a zip at all");
        // One JSON object to a line. Bow_1 asks for a mesh that the bundle has and for one that it
        // lacks, and Junk_1 points at the file that is no zip. In the Barrel row, mode 0 stands
        // for a plain mesh renderer and mode 1 for a skinned one.
        dataFolder.write("ReadWritePath/Config/TargetMissing.cfg",
                         R"({"name":"Bow_1","mesh":[{"mesh_asset_file":"cmsbow","mesh_asset_name":"shaft"},)"
                         R"({"mesh_asset_file":"cmsbow","mesh_asset_name":"lost"}],"shader":[]})"
                         "\n"
                         R"({"name":"Junk_1","mesh":[{"mesh_asset_file":"cmsjunk","mesh_asset_name":"x"}],)"
                         R"("shader":[]})"
                         "\n"
                         R"({"name":"Barrel","mesh":[],"shader":[)"
                         R"({"go_Hierarchy":"body","shader_name":"Unlit/Color","mode":0},)"
                         R"({"go_Hierarchy":"band","shader_name":"Unlit/HardShadowPlanar","mode":1},)"
                         R"({"go_Hierarchy":"band","shader_name":"Unlit/Color","mode":0},)"
                         R"({"go_Hierarchy":"lid","shader_name":"Unlit/Color","mode":0}]})"
                         "\n");
        // The two lists run side by side: "@root@add#" stands at the same place as "bow_moves",
        // the asset whose animation the target is to get.
        dataFolder.write("ReadWritePath/Config/TargetAnimMissing.cfg",
                         R"({"asset_fname":"CmsBow@Bow_1","gohierarchy_missing_anim":["#","@root@add#"],)"
                         R"("asset_makeup":["#","bow_moves"],"anim_clip_path":[]})"
                         "\n");
        // The rows have to be on disk before they are read, so this comes after the writes above.
        // The repairs reach the rows through Core::DCore, which is why it is set before a test
        // body runs.
        data.ReadLocalFile();
        Core::DCore = &data;
    }

    static std::string model(const std::string& name) {
        // ASSERT macros can't be used here, since they return without a value. A model that can't
        // be read is reported as a failure, and an empty string lets the set-up go on.
        const std::optional<std::string> bytes =
            engine::resources().read("Models/Equipment/" + name + ".glb");
        EXPECT_TRUE(bytes) << name;
        return bytes.value_or("");
    }

    void bundle(const std::string& file, const std::vector<Entry>& entries) const {
        dataFolder.write(file, "");
        const std::string path = (dataFolder.path() / file).string();
        int code = 0;
        // ZIP_TRUNCATE drops whatever the file held, so the archive starts out empty and the file
        // just written is no obstacle.
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(zip, nullptr);
        // The last argument of zip_source_buffer is 0, so libzip neither copies nor frees the
        // bytes. The entries must stay alive and unchanged until zip_close, which is when the
        // archive is written.
        for (const Entry& entry : entries)
            zip_file_add(zip, entry.name.c_str(),
                         zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0), ZIP_FL_ENC_UTF_8);
        ASSERT_EQ(zip_close(zip), 0);
    }

    /// The bow as it came out of the broken bundle: its model, without the animation it had.
    engine::Node& brokenBow() {
        // The model may bring an Animation of its own. The frames after destroy let the removal
        // take effect, so that the caller finds none on the node.
        engine::Node& made = build(R"({"name": "Bow_1", "model": "Models/Equipment/Bow_100"})");
        if (engine::Animation* animation = made.get<engine::Animation>())
            animation->destroy();
        runFrames();
        return made;
    }

    // Core::DCore keeps the address of this object, so it has to be a member that lasts through
    // the test body and not a local of the constructor.
    DataCore data;
};

TEST_F(BrokenBundleTest, LostShadersComeBackOnTheRendererOfTheKindTheTargetsRowNames) {
    // There is no "lid" here although the Barrel row names one. The repair has to pass over a node
    // it can't find and still mend the others.
    engine::Node& barrel = build(R"({"name": "barrel", "children": [{"name": "body"}, {"name": "band"}]})");
    const auto plain = std::make_shared<engine::Material>();
    barrel.find("body")->add<engine::MeshRenderer>().materials = {plain};
    const auto skinned = std::make_shared<engine::Material>();
    barrel.find("band")->add<engine::SkinnedMeshRenderer>().materials = {skinned};

    // By the bundle's shared row; the band's second entry asks for a plain renderer, which it lacks.
    Target_Missing::MakeUpShader("CmsBarrel@Barrel_3", &barrel);
    ASSERT_TRUE(plain->shader);
    EXPECT_EQ(plain->shader->name(), "Unlit/Color");
    ASSERT_TRUE(skinned->shader);
    EXPECT_EQ(skinned->shader->name(), "Unlit/HardShadowPlanar");

    const auto untouched = std::make_shared<engine::Material>();
    // This node has a "body" as well, so applying the Barrel row by mistake would give it a
    // shader. Neither Ring_7 nor the empty name has a row, and a null target must be accepted
    // without a crash.
    engine::Node& other = build(R"({"name": "other", "children": [{"name": "body"}]})");
    other.find("body")->add<engine::MeshRenderer>().materials = {untouched};
    for (const char* name : {"CmsRing@Ring_7", ""})
        Target_Missing::MakeUpShader(name, &other);
    Target_Missing::MakeUpShader("CmsBarrel@Barrel_3", nullptr);
    EXPECT_FALSE(untouched->shader);
}

TEST_F(BrokenBundleTest, ALostAnimationIsTakenFromTheBundleAndPlaysOnTheTarget) {
    engine::Node& bow = brokenBow();
    ASSERT_EQ(bow.get<engine::Animation>(), nullptr);
    // Each node's pose, to tell whether the mended clip moves the bow.
    const auto poses = [&bow] {
        // Positions and angles go in by turns, in the order of the walk, so the same index means
        // the same node in two snapshots as long as the tree is unchanged. Search::All takes in
        // the nodes that are switched off.
        std::vector<engine::Vec3> all;
        bow.forEach(
            [&](engine::Node& node) {
                all.push_back(node.localPosition());
                all.push_back(node.localEulerAngles());
            },
            engine::Search::All);
        return all;
    };
    // Taken before the repair, since the mended clip starts to play at once.
    const std::vector<engine::Vec3> before = poses();

    Target_Missing::MakeUpAnimation("CmsBow@Bow_1", &bow);
    const engine::Animation* animation = bow.get<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->defaultClip());
    EXPECT_EQ(animation->defaultClip()->wrapMode, engine::WrapMode::Loop);
    EXPECT_TRUE(animation->isPlaying(animation->defaultClip()->name()));
    bool moved = false;
    // Looks up to ten times over one second and stops at the first change. A single look could
    // fall on a moment when the clip is back at its starting pose.
    for (int step = 0; step < 10 && !moved; ++step) {
        runSeconds(0.1f);
        const std::vector<engine::Vec3> now = poses();
        // The loop stops at the shorter list, so a node added by the repair can't lead past the
        // end. Differences up to a thousandth are taken for rounding.
        for (std::size_t at = 0; at < now.size() && at < before.size(); ++at)
            moved = moved || glm::distance(now[at], before[at]) > 1e-3f;
    }
    EXPECT_TRUE(moved) << "the mended clip moves nothing of the bow";
    EXPECT_TRUE(animation->isPlaying()) << "a looping clip plays on";
    // Another target's name, or none, mends nothing.
    Target_Missing::MakeUpAnimation("CmsBow@Bow_2", &bow);
    Target_Missing::MakeUpAnimation("CmsBow@Bow_1", nullptr);
    Target_Missing::Clean();
}

TEST_F(BrokenBundleTest, ALostMeshIsBroughtInSwitchedOffOnceAndAnUnreadableBundleIsAnErrorThatNamesIt) {
    // What was brought in lies switched off at the top of the scene, with the shaft's meshes in it.
    const auto shafts = [] {
        // Counts mesh renderers below switched-off top nodes. Search::All is needed because what
        // lies there is inactive and a plain search could skip it.
        int count = 0;
        for (engine::Node* top : engine::scene::topNodes())
            if (!top->isActive())
                count +=
                    static_cast<int>(top->getAllInChildren<engine::MeshRenderer>(engine::Search::All).size());
        return count;
    };
    // Bow_1 asks for "shaft" and "lost". The first must turn up in the scene, while the second is
    // absent from a readable bundle and must not log an error.
    Target_Missing::MakeUpMesh("CmsBow@Bow_1");
    const int brought = shafts();
    EXPECT_GT(brought, 0) << "the lost mesh was not brought in";
    Target_Missing::MakeUpMesh("CmsBow@Bow_1");
    EXPECT_EQ(shafts(), brought) << "a pooled mesh is brought in once";
    EXPECT_THAT(log.takeErrors(), testing::IsEmpty())
        << "an asset the bundle lacks is passed over in silence";

    Target_Missing::MakeUpMesh("CmsJunk@Junk_1");
    // Exactly one error is expected, and it has to contain the file name of the bundle.
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(testing::HasSubstr("cmsjunk.ab")));
    // Closing the bundles leaves what came from them.
    Target_Missing::Clean();
    EXPECT_EQ(shafts(), brought);
}

} // namespace
