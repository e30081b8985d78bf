/*
 * Checks the garage field from its table rows to what an arrow can hit in its scene. The first
 * test unpacks the config tables, follows the rows of one id to the scene, and tries the sounds,
 * clips and nodes that they lead to. The other two work on the scene alone: one sweeps rays from
 * the shooting stands and gathers the tags they meet, the other sends rays down onto the lane and
 * level along it. The fixture registers the game's components before any scene is loaded.
 */
#include "app/components.h"
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/text.h"
#include "engine/math/rotation.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "framework/compression/zip_class.h"
#include "gameplay/field/base_field.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <set>

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr int garageField = 2100;

/// Where the arrow leaves the bow, from where the shooter stands: a little ahead of the eye.
constexpr Vec3 aimFromStand{0, 5, 3.5f};

class GarageFieldTest : public support::Stage {
protected:
    GarageFieldTest() { registerGameComponents(); }

    // The result is a reference, so an absent field has to throw: gtest's ASSERT macros return
    // without a value and fit only void functions.
    Node& loadField() {
        EXPECT_TRUE(scene::load("Bake_Garage"));
        runFrames(2);
        Node* field = scene::find("GoField");
        if (!field)
            throw std::runtime_error("the field object is found by its name");
        return *field;
    }

    /// The places that the field offers a shooter, by name.
    static std::vector<Node*> standsOf(Node& field) {
        // A field without this node gives an empty list, which the first test turns into a failure
        // by asking for at least two stands.
        Node* stands = field.find("stands");
        return stands ? stands->children() : std::vector<Node*>{};
    }

    static std::string where(const Ray& ray) {
        return fmt::format("from ({:.1f}, {:.1f}, {:.1f}) along ({:.2f}, {:.2f}, {:.2f})", ray.origin.x,
                           ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z);
    }
};

TEST_F(GarageFieldTest, ItsRowsLeadToTheSceneWhosePluginSkyIntrosAndStandsAreThere) {
    const fs::path archive = packageFolder / "StreamingAssets/ReadWritePath.zip";
    ASSERT_TRUE(UnZipClass::UnZip(archive.string(), dataFolder.path().string()));
    // The second argument serves only to name the message type; its value is never read. The
    // matching row is returned by copy, so it outlives the decoded table, and an absent id throws
    // because there is no row to give back.
    const auto rowOf = [&](const std::string& table, auto family) {
        using Family = decltype(family);
        for (const auto& row : KilnProtobuf::deserializeProtoObj<Family>(
                                   dataFolder.read("ReadWritePath/Config/" + table + ".cfg"))
                                   .F)
            if (row.ID == garageField)
                return row;
        throw std::runtime_error(table + " has no row " + std::to_string(garageField));
    };
    const ProFieldDataCfg field = rowOf("FieldData", ProFieldDataFamliy{});
    const ProFieldShapeDataCfg shape = rowOf("FieldShapeData", ProFieldShapeFamliy{});
    EXPECT_EQ(field.FieldShapeID, shape.ID);
    EXPECT_EQ(shape.ResourceName, "Bake_Garage");
    EXPECT_EQ(shape.LoadMethod, 1) << "a baked scene";
    EXPECT_NE(resources().load<AudioClip>("Sound/" + std::string(shape.EnvSoundName)), nullptr);

    Node& loaded = loadField();
    EXPECT_NE(loaded.getInChildren<BaseField>(Search::All), nullptr) << "the field carries its plugin";
    EXPECT_NE(loaded.find("sun"), nullptr);
    EXPECT_NE(scene::findWithTag("amsound"), nullptr) << "the intros have a node to move";
    const std::vector<std::string> intros = split(std::string_view(shape.AttendAnim), '#');
    EXPECT_GE(intros.size(), 2U);
    for (const std::string& intro : intros) {
        const auto clip = resources().load<AnimationClip>("Prefabs/Environment/" + intro);
        ASSERT_NE(clip, nullptr) << intro;
        EXPECT_GT(clip->length(), 1) << intro;
    }
    Node* sky = loaded.find("sky");
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->get<Animator>(), nullptr) << "the clouds turn with the wind";
    EXPECT_GE(standsOf(loaded).size(), 2U);
    EXPECT_NE(resources().load<Template>("UnPack/MissingFire"), nullptr);
}

TEST_F(GarageFieldTest, EveryShotFromEachStandMeetsSceneryWithAMissEffectOfItsMaterial) {
    Node& field = loadField();
    std::set<std::string> met;
    // The catch-all stands 130 behind the farthest target, and the bow reaches 100 beyond it.
    for (const float farthest : {30.0f, 150.0f}) {
        Node& miss = instantiate(resources().load<Template>("UnPack/MissingFire"));
        // With targets up to 30 the catch-all stands at z = 160 and rays run 260; with targets up
        // to 150 it stands at 280 and rays run 380.
        miss.setPosition({0, 0, farthest + 130});
        const float range = farthest + 230;
        for (Node* stand : standsOf(field))
            // From well below the horizon to steeply up, and far to either side.
            for (float pitch = -40; pitch <= 60; pitch += 2.5f)
                for (float yaw = -45; yaw <= 45; yaw += 2.5f) {
                    // A positive rotation about x tips forward downwards, so the pitch is negated:
                    // 60 in the loop becomes -60 and aims steeply up.
                    const Ray ray{stand->position() + aimFromStand,
                                  fromEuler({-pitch, yaw, 0}) * axis::forward};
                    const auto hit = physics::raycast(ray, range);
                    ASSERT_TRUE(hit) << "nothing is met " << where(ray)
                                     << " with targets up to z = " << farthest;
                    met.insert(hit->collider->node().tag());
                }
        // The nearer catch-all has to go before the next round, or the one at z = 160 would still
        // stop rays meant to reach z = 280.
        miss.destroyNow();
    }
    for (const std::string& tag : met) {
        // This tag names no material, so no effect is looked up for it.
        if (tag == "miss")
            continue;
        EXPECT_NE(resources().load<Template>("Prefabs/Effect/" + tag), nullptr)
            << "scenery tagged \"" << tag << "\" has no miss effect";
    }
    // Guards the sweep itself: rays that all ended in one nearby surface would pass the checks
    // above but not this one.
    EXPECT_TRUE(met.contains("concrete") && met.contains("brick") && met.contains("metal"))
        << "the hall, its far wall and the vans are all in reach";
}

TEST_F(GarageFieldTest, TheFloorIsLevelGroundAndLevelShotsEndInTheFarWall) {
    Node& field = loadField();
    for (const float z : {10.0f, 40.0f, 90.0f, 150.0f}) {
        // The ray takes the first thing below height 10, so an object lying on the lane would fail
        // the height check as surely as a slope.
        const auto hit = physics::raycast({{0.5f, 10, z}, {0, -1, 0}});
        ASSERT_TRUE(hit) << "the lane at z = " << z;
        EXPECT_EQ(hit->collider->node().layer().name(), "ground");
        EXPECT_EQ(hit->collider->node().tag(), "concrete");
        EXPECT_NEAR(hit->point.y, 0, 0.05f) << "the lane is level where targets stand";
    }
    EXPECT_NE(field.find("ground"), nullptr) << "stuck arrows are kept on the ground";
    for (Node* stand : standsOf(field)) {
        const auto level = physics::raycast({stand->position() + aimFromStand, axis::forward}, 2000);
        ASSERT_TRUE(level) << stand->name();
        // The farthest targets stand at z = 150, so the shot has to clear them by 5. No catch-all
        // is placed in this test, so the brick it meets belongs to the scene itself.
        EXPECT_GT(level->point.z, 155) << stand->name() << ": nothing stands in the lane";
        EXPECT_EQ(level->collider->node().tag(), "brick") << stand->name();
    }
}

} // namespace
