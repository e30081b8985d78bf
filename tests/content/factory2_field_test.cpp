/*
 * Loads the FactoryII hall's scene and measures it against the table rows that lead to it. The
 * fixture unpacks the tables and keeps the hall's shape row and the field rows that point to it.
 * The tests then load the scene through loadField() and probe it with rays, or play the intro
 * clips on its objects and compare where these start and end. loadField() has to run before a ray
 * is cast or an object is looked up, because both work on the scene that is loaded.
 */
#include "app/components.h"
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "engine/animation/animation.h"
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
#include "gameplay/field/field_manager.h"
#include "gameplay/field/field_plugins.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <set>

// The FactoryII machine hall as the packed tables give it: its scene, its intros, its two jumps and its
// shooting positions.
namespace {

using namespace engine;

constexpr int hallShape = 3000;
/// The arrow leaves the bow this far above and ahead of where the shooter stands.
constexpr Vec3 aimFromFloor{0, 0, 3.5f};

class FactoryIIFieldTest : public support::Stage {
protected:
    FactoryIIFieldTest() {
        registerGameComponents();
        const std::filesystem::path archive = packageFolder / "StreamingAssets/ReadWritePath.zip";
        if (!UnZipClass::UnZip(archive.string(), dataFolder.path().string()))
            throw std::runtime_error("the package holds no readable tables");
        // If no row matches, shape keeps its default value; the first test therefore checks
        // shape.ID before it reads the other cells.
        for (const auto& row :
             KilnProtobuf::deserializeProtoObj<ProFieldShapeFamliy>(table("FieldShapeData")).F)
            if (row.ID == hallShape)
                shape = row;
        for (const auto& row : KilnProtobuf::deserializeProtoObj<ProFieldDataFamliy>(table("FieldData")).F)
            if (row.FieldShapeID == hallShape)
                positions.push_back(row);
    }

    std::string table(const std::string& name) {
        return dataFolder.read("ReadWritePath/Config/" + name + ".cfg");
    }

    // An ASSERT cannot leave a function that returns a value, so a missing field object throws
    // instead and ends the test before anything uses the reference.
    Node& loadField() {
        EXPECT_TRUE(scene::load(std::string(shape.ResourceName)));
        runFrames(2);
        Node* field = scene::find("GoField");
        if (!field)
            throw std::runtime_error("the field object is found by its name");
        return *field;
    }

    // PosY is the height of the eye above the floor, as the hall's floor lies at y = 0.
    static Vec3 eyeOf(const ProFieldDataCfg& position) {
        return {position.PosX, position.PosY, position.PosZ};
    }

    static std::string where(const Ray& ray) {
        return fmt::format("from ({:.1f}, {:.1f}, {:.1f}) along ({:.2f}, {:.2f}, {:.2f})", ray.origin.x,
                           ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z);
    }

    ProFieldShapeDataCfg shape;
    std::vector<ProFieldDataCfg> positions;
};

TEST_F(FactoryIIFieldTest, ItsRowsLeadToTheSceneWithItsPluginSkySoundAndAStandForEachPosition) {
    ASSERT_EQ(shape.ID, hallShape);
    EXPECT_EQ(shape.ResourceName, "Bake_FactoryII");
    EXPECT_EQ(shape.LoadMethod, 1) << "a baked scene";
    EXPECT_NE(resources().load<AudioClip>("Sound/" + std::string(shape.EnvSoundName)), nullptr);
    std::set<int> ids;
    for (const ProFieldDataCfg& position : positions)
        ids.insert(position.ID);
    EXPECT_TRUE(ids.contains(30031) && ids.contains(30036)) << "both jumps have their rows";
    EXPECT_GE(ids.size(), 3U);

    Node& field = loadField();
    EXPECT_NE(field.get<FactoryIIPlugin>(), nullptr);
    Node* sky = field.find("sky");
    ASSERT_NE(sky, nullptr);
    auto* clouds = sky->get<Animator>();
    ASSERT_NE(clouds, nullptr) << "the clouds over the roof lights turn with the wind";
    for (const char* state : {"windcloud", "windcloudcounterwise"}) {
        clouds->play(state);
        runFrames(1);
    }
    // Every row's shooter stands on one of the field's stands, on the floor.
    Node* stands = field.find("stands");
    ASSERT_NE(stands, nullptr);
    for (const ProFieldDataCfg& position : positions) {
        // Taking PosY away drops the eye to y = 0: an eye at (2, 1.6, 5) needs a stand within 0.01
        // of (2, 0, 5).
        const Vec3 floor = eyeOf(position) - Vec3(0, position.PosY, 0);
        const auto& all = stands->children();
        EXPECT_TRUE(
            std::ranges::any_of(all, [&](Node* s) { return glm::distance(s->position(), floor) < 0.01f; }))
            << "no stand under row " << position.ID;
        // The first collider below the eye must be of the ground layer and at height 0, so a prop
        // under the shooter fails just as a hole in the floor does.
        const auto below = physics::raycast({eyeOf(position), {0, -1, 0}}, 20);
        ASSERT_TRUE(below) << position.ID;
        EXPECT_EQ(below->collider->node().layer().name(), "ground") << position.ID << " stands on the floor";
        EXPECT_NEAR(below->point.y, 0, 0.05f) << position.ID;
    }
}

TEST_F(FactoryIIFieldTest, EveryIntroEndsWithTheFieldAtRestWhereverItStarts) {
    loadField();
    Node* view = scene::findWithTag("amsound");
    ASSERT_NE(view, nullptr) << "the intros need an object to move";
    ASSERT_NE(view->get<Animation>(), nullptr);
    ASSERT_NE(view->parent(), nullptr) << "the jumps move the field that holds the view";
    // Openings move the view itself, and jumps move its parent. Both are judged by local position
    // and angles, so zero means at rest on the stand wherever the field lies in the world.
    std::vector<std::pair<Node*, std::string>> intros;
    for (const std::string& name : split(std::string_view(shape.AttendAnim), '#'))
        intros.emplace_back(view, name);
    EXPECT_EQ(intros.size(), 2U) << "two openings to choose from";
    for (const auto& [id, name] : FieldManager::ShooterMoveAnims)
        intros.emplace_back(view->parent(), name);
    for (const auto& [mover, name] : intros) {
        const auto clip = resources().load<AnimationClip>("Prefabs/Environment/" + name);
        ASSERT_NE(clip, nullptr) << name;
        auto* player = mover->get<Animation>() ? mover->get<Animation>() : &mover->add<Animation>();
        player->addClip(clip, name);
        player->play(name);
        runFrames(2);
        EXPECT_GT(glm::length(mover->localPosition()), 3) << name << " starts away from the stand";
        // Half a second past the clip's length lets its last key be applied before the pose is
        // measured. The next clip on the same object then starts from rest.
        runSeconds(clip->length() + 0.5f);
        EXPECT_LT(glm::length(mover->localPosition()), 1e-3f) << name << " lands on the stand";
        EXPECT_LT(glm::length(mover->localEulerAngles()), 1e-3f) << name << " ends looking down the hall";
    }
}

TEST_F(FactoryIIFieldTest, EveryShotFromEachPositionMeetsSceneryWithAMissEffectOfItsMaterial) {
    ASSERT_GE(positions.size(), 2U);
    loadField();
    std::set<std::string> met;
    // The catch-all stands 130 behind the farthest target, and the bow reaches 100 beyond it.
    for (const float farthest : {30.0f, 150.0f}) {
        Node& miss = instantiate(resources().load<Template>("UnPack/MissingFire"));
        // With the farthest target at 30 the catch-all stands at z = 160 and the rays are 260
        // long; with 150 the numbers are 280 and 380.
        miss.setPosition({0, 0, farthest + 130});
        const float range = farthest + 230;
        for (const ProFieldDataCfg& position : positions)
            // From well below the horizon to steeply up, and far to either side.
            for (float pitch = -40; pitch <= 60; pitch += 2.5f)
                for (float yaw = -45; yaw <= 45; yaw += 2.5f) {
                    // Positive pitch means upward in the loops, while the Euler x angle turns the
                    // other way, hence the minus sign. 41 pitches by 37 yaws give 1517 rays for
                    // each position and distance.
                    const Ray ray{eyeOf(position) + aimFromFloor,
                                  fromEuler({-pitch, yaw, 0}) * axis::forward};
                    const auto hit = physics::raycast(ray, range);
                    ASSERT_TRUE(hit) << "nothing is met " << where(ray)
                                     << " with targets up to z = " << farthest;
                    met.insert(hit->collider->node().tag());
                }
        // The catch-all must go before the next distance is tried, or the nearer one would still
        // stop rays meant for the one farther back.
        miss.destroyNow();
    }
    for (const std::string& tag : met) {
        if (tag == "miss")
            continue;
        EXPECT_NE(resources().load<Template>("Prefabs/Effect/" + tag), nullptr)
            << "scenery tagged \"" << tag << "\" has no miss effect";
    }
    // Without this the test could pass with rays that meet nothing but the catch-all.
    for (const char* tag : {"concrete", "brick", "metal", "wood", "cloth"})
        EXPECT_TRUE(met.contains(tag)) << "nothing of " << tag << " is in reach";
}

TEST_F(FactoryIIFieldTest, LevelShotsDownTheHallEndAtTheFarWall) {
    loadField();
    for (const ProFieldDataCfg& position : positions) {
        const auto level = physics::raycast({eyeOf(position) + aimFromFloor, axis::forward}, 2000);
        ASSERT_TRUE(level) << position.ID;
        // The wall must lie beyond 150, the farthest target distance used in the test above, so
        // that nothing solid stands between the shooter and a target.
        EXPECT_GT(level->point.z, 155) << position.ID << ": nothing stands in the lane";
        const std::string tag = level->collider->node().tag();
        EXPECT_TRUE(tag == "brick" || tag == "metal") << position.ID << " meets " << tag;
    }
}

} // namespace
