/*
 * Checks the harbour field against the packed tables that describe it. The fixture unpacks the
 * tables before each test and keeps the shape rows by id, along with the field rows that use the
 * harbour's shape. The tests take the scene's name and its intros from the shape row, and the
 * places to shoot from out of the field rows. With the scene loaded they look for its plugin, sky
 * and intro object, play each intro to its end, sweep rays over the scenery and probe the quay
 * where targets stand.
 */
#include "app/components.h"
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/core/text.h"
#include "engine/math/rotation.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "framework/compression/zip_class.h"
#include "gameplay/field/field_plugins.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <map>
#include <set>

// The Harbour quay as the packed tables give it: its scene, its intros and its shooting positions.
namespace {

using namespace engine;

// The catch-all's own tag, "miss", belongs to the set, so a shot that passes all the scenery and
// ends there still counts as met.
const std::set<std::string> materialTags{"grass", "rock",  "wood",  "metal", "concrete",
                                         "sand",  "cloth", "brick", "miss"};
constexpr int harbourShape = 2000;
/// The arrow leaves the bow this far above and ahead of where the shooter stands.
constexpr Vec3 eyeAbovePosition{0, 5, 3.5f};

class HarbourFieldTest : public support::Stage {
protected:
    // A constructor cannot use gtest's ASSERT macros, so an archive that will not unpack throws
    // instead and the test body never runs. Unpacking comes first because both loops read the
    // files it leaves in the data folder.
    HarbourFieldTest() {
        registerGameComponents();
        const std::filesystem::path archive = packageFolder / "StreamingAssets/ReadWritePath.zip";
        if (!UnZipClass::UnZip(archive.string(), dataFolder.path().string()))
            throw std::runtime_error("the package holds no readable tables");
        // Rows are copied out of the decoded message into the fixture. Should an id occur twice,
        // the later row replaces the earlier one.
        for (const auto& row :
             KilnProtobuf::deserializeProtoObj<ProFieldShapeFamliy>(table("FieldShapeData")).F)
            shapes[row.ID] = row;
        for (const auto& row : KilnProtobuf::deserializeProtoObj<ProFieldDataFamliy>(table("FieldData")).F)
            if (row.FieldShapeID == harbourShape)
                positions.push_back(row);
    }

    std::string table(const std::string& name) {
        return dataFolder.read("ReadWritePath/Config/" + name + ".cfg");
    }

    // A missing harbour row throws out of the map here, rather than adding an empty row as the
    // index operator would.
    const ProFieldShapeDataCfg& shape() { return shapes.at(harbourShape); }

    std::map<int, ProFieldShapeDataCfg> shapes;
    // Several field rows can share one shape; each gives its own place to stand, kept in table
    // order.
    std::vector<ProFieldDataCfg> positions;
};

TEST_F(HarbourFieldTest, TheSceneLoadsWithItsPluginSkyAndIntroObject) {
    ASSERT_TRUE(scene::load(std::string(shape().ResourceName)));
    runFrames(2);
    Node* field = scene::find("GoField");
    ASSERT_NE(field, nullptr) << "the field object is found by its name";
    EXPECT_NE(field->get<HarbourPlugin>(), nullptr);

    Node* sky = field->find("sky");
    ASSERT_NE(sky, nullptr);
    auto* clouds = sky->get<Animator>();
    ASSERT_NE(clouds, nullptr) << "the sky turns with the wind";
    for (const char* state : {"windcloud", "windcloudcounterwise"}) {
        clouds->play(state);
        runFrames(1);
    }

    Node* intro = scene::findWithTag("amsound");
    ASSERT_NE(intro, nullptr) << "the intros need an object to move";
    EXPECT_NE(intro->get<Animation>(), nullptr);
    // This is the same rest position that the next test expects each intro to end at, so skipping
    // and watching leave the object in one place.
    EXPECT_EQ(intro->localPosition(), Vec3(0, 0, 0)) << "a skipped intro leaves its object at rest";
}

TEST_F(HarbourFieldTest, EachIntroIsAClipThatEndsWhereASkipLeavesTheTug) {
    ASSERT_TRUE(scene::load(std::string(shape().ResourceName)));
    runFrames(1);
    Node* intro = scene::findWithTag("amsound");
    ASSERT_NE(intro, nullptr);
    auto* player = intro->get<Animation>();
    ASSERT_NE(player, nullptr);
    const std::vector<std::string> names = engine::split(std::string_view(shape().AttendAnim), '#');
    ASSERT_GE(names.size(), 2u) << "the field has two intros to choose from";
    for (const std::string& name : names) {
        const auto clip = resources().load<AnimationClip>("Prefabs/Environment/" + name);
        ASSERT_NE(clip, nullptr) << name;
        // The clip is registered under its own name because that name is what the next call plays.
        player->addClip(clip, name);
        player->play(name);
        // One frame is enough for the clip to move the object to its opening pose, which has to
        // lie more than 10 from the rest position.
        runFrames(1);
        EXPECT_GT(glm::length(intro->localPosition()), 10) << name << " starts away from the berth";
        // The extra half second carries playback past the last key: a clip of 8 seconds gets 8.5
        // after its first frame.
        runSeconds(clip->length() + 0.5f);
        EXPECT_LT(glm::length(intro->localPosition()), 0.01f) << name << " ends at the berth";
        // The angles have to read close to 0 on each axis; a full turn reported as 360 would not
        // pass.
        EXPECT_LT(glm::length(intro->localEulerAngles()), 0.01f) << name << " ends facing up the basin";
    }
}

TEST_F(HarbourFieldTest, EveryShotFromEachShootingPositionMeetsScenery) {
    ASSERT_GE(positions.size(), 2u) << "the field has two shooting positions";
    ASSERT_TRUE(scene::load(std::string(shape().ResourceName)));
    runFrames(1);
    // The catch-all stands 130 behind the farthest target, and the bow reaches 100 beyond it.
    for (const ProFieldDataCfg& position : positions)
        for (const float farthest : {30.0f, 150.0f}) {
            const Vec3 standing{position.PosX, position.PosY, position.PosZ};
            Node& miss = instantiate(resources().load<Template>("UnPack/MissingFire"));
            miss.setPosition({0, 0, farthest + 130});
            runFrames(1);
            const float range = farthest + 230;
            // Steps of 2.5 are exact in a float, so both loops reach their upper ends: 41 pitches
            // by 37 yaws make 1517 rays for each row and distance.
            for (float pitch = -40; pitch <= 60; pitch += 2.5f)
                for (float yaw = -45; yaw <= 45; yaw += 2.5f) {
                    const Ray ray{standing + eyeAbovePosition, fromEuler({-pitch, yaw, 0}) * axis::forward};
                    const auto hit = physics::raycast(ray, range);
                    // Fatal, because the hit is read just below; the tag check after it is not, so
                    // one run can report several wrongly tagged objects.
                    ASSERT_TRUE(hit) << "from field row " << position.ID << " nothing is met at pitch "
                                     << pitch << ", yaw " << yaw << " with targets up to z = " << farthest;
                    const Node& met = hit->collider->node();
                    EXPECT_TRUE(materialTags.contains(met.tag()))
                        << met.name() << " is met from field row " << position.ID << " at pitch " << pitch
                        << ", yaw " << yaw << ", but its tag \"" << met.tag() << "\" names no material";
                }
            // Left in place, the catch-all at z = 160 would hide gaps from the round that puts its
            // own at z = 280.
            miss.destroyNow();
        }
}

TEST_F(HarbourFieldTest, TheQuayIsLevelConcreteOnTheGroundLayerWhereTargetsStand) {
    ASSERT_TRUE(scene::load(std::string(shape().ResourceName)));
    runFrames(1);
    for (const float z : {10.0f, 40.0f, 90.0f, 150.0f}) {
        const auto hit = physics::raycast({{0.5f, 20, z}, {0, -1, 0}});
        ASSERT_TRUE(hit) << "the quay at z = " << z;
        EXPECT_EQ(hit->collider->node().layer().name(), "ground");
        EXPECT_EQ(hit->collider->node().tag(), "concrete");
        EXPECT_NEAR(hit->point.y, 0, 0.05f);
    }
    EXPECT_NE(scene::find("GoField/ground"), nullptr) << "stuck arrows are kept on the field's ground";
    // A level shot down the quay passes every target's place and ends in the warehouse.
    const auto level = physics::raycast({eyeAbovePosition, axis::forward}, 2000);
    // The shot starts from the scene's origin raised to the bow, not from a table row, and no
    // catch-all stands behind it, so the warehouse itself has to stop it.
    ASSERT_TRUE(level);
    EXPECT_GT(level->point.z, 155);
    EXPECT_EQ(level->collider->node().tag(), "brick");
}

} // namespace
