#include "app/components.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/math/rotation.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "gameplay/field/field_plugins.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <set>

using namespace engine;

namespace {

/// The materials that a miss can sound like, by the tags that name them.
const std::set<std::string> materialTags{"grass", "rock",  "wood",  "metal", "concrete",
                                         "sand",  "cloth", "brick", "miss"};

const std::vector<int> signDistances{30, 50, 70, 90, 110, 130, 150};

/// Where the arrow leaves the bow: a little ahead of the shooter's eye.
constexpr Vec3 aimPoint{0, 5, 3.5f};

class MilitaryFieldTest : public support::Stage {
protected:
    // The target templates carry the game's own components.
    MilitaryFieldTest() { registerGameComponents(); }

    static Ray aim(float pitch, float yaw) { return {aimPoint, fromEuler({pitch, yaw, 0}) * axis::forward}; }

    static std::string where(const Ray& ray) {
        return fmt::format("along ({:.2f}, {:.2f}, {:.2f})", ray.direction.x, ray.direction.y,
                           ray.direction.z);
    }
};

TEST_F(MilitaryFieldTest, TheSceneTheTargetTheSignsAndTheCatchAllLoadWithoutAnError) {
    ASSERT_TRUE(scene::load("Bake_Military"));
    runFrames(2);
    Node* field = scene::find("GoField");
    ASSERT_NE(field, nullptr) << "the field object is found by its name";
    EXPECT_NE(field->find("sun"), nullptr);

    std::vector<std::string> templates{"Prefabs/Targets/ring_target", "UnPack/MissingFire"};
    for (const int distance : signDistances)
        templates.push_back(fmt::format("Prefabs/Targets/cmsdistancesign@{}", distance));
    for (const std::string& path : templates) {
        const auto loaded = resources().load<Template>(path);
        ASSERT_NE(loaded, nullptr) << path;
        instantiate(loaded);
    }
    runFrames(2);
}

// A level played in the scene "Shoot" brings the field in from its template alone, so the template carries
// the plugin that lights it and turns its sky, and the baked scene adds none of its own.
TEST_F(MilitaryFieldTest, TheTemplateCarriesThePluginThatTheBakedSceneUses) {
    Node& alone = instantiate(resources().load<Template>("UnPack/Military"));
    EXPECT_NE(alone.get<MilitaryPlugin>(), nullptr);
    ASSERT_TRUE(scene::load("Bake_Military"));
    runFrames(1);
    Node* field = scene::find("GoField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getAllInChildren<MilitaryPlugin>(Search::All).size(), 1U);
}

TEST_F(MilitaryFieldTest, EveryShotTheBowCanSendMeetsScenery) {
    ASSERT_TRUE(scene::load("Bake_Military"));
    runFrames(1);
    // The catch-all stands 130 behind the farthest target, and the bow reaches 100 beyond it.
    for (const float farthest : {30.0f, 150.0f}) {
        Node& miss = instantiate(resources().load<Template>("UnPack/MissingFire"));
        miss.setPosition({0, 0, farthest + 130});
        const float range = farthest + 230;
        // From well below the horizon to steeply up, and far to either side.
        for (float pitch = -40; pitch <= 60; pitch += 2.5f)
            for (float yaw = -45; yaw <= 45; yaw += 2.5f) {
                const Ray ray = aim(-pitch, yaw);
                const auto hit = physics::raycast(ray, range);
                ASSERT_TRUE(hit) << "nothing is met " << where(ray) << " with targets up to z = " << farthest;
                const Node& met = hit->collider->node();
                EXPECT_TRUE(materialTags.contains(met.tag()))
                    << met.name() << " is met " << where(ray) << ", but its tag \"" << met.tag()
                    << "\" names no material";
            }
        miss.destroyNow();
    }
}

TEST_F(MilitaryFieldTest, TheGroundIsOnItsLayerAndTheCatchAllStandsBehindTheTargets) {
    ASSERT_TRUE(scene::load("Bake_Military"));
    runFrames(1);
    for (const float z : {10.0f, 40.0f, 90.0f, 150.0f}) {
        const auto hit = physics::raycast({{0.5f, 20, z}, {0, -1, 0}});
        ASSERT_TRUE(hit) << "the lane at z = " << z;
        EXPECT_EQ(hit->collider->node().layer().name(), "ground");
        EXPECT_EQ(hit->collider->node().tag(), "sand");
        EXPECT_NEAR(hit->point.y, 0, 0.05f) << "the lane is level where targets stand";
    }
    EXPECT_NE(scene::find("GoField/ground"), nullptr) << "stuck arrows are kept on the field's ground";
    // Level shots down the lane pass every target's place and end in the backstop, not before.
    const auto level = physics::raycast(aim(0, 0), 2000);
    ASSERT_TRUE(level);
    EXPECT_GT(level->point.z, 155);
}

TEST_F(MilitaryFieldTest, ARayMeetsTheSmallestRingThatItPassesThrough) {
    Node& target = instantiate(resources().load<Template>("Prefabs/Targets/ring_target"));
    target.setPosition({0, 0, 30});
    runFrames(1);
    Node* face = target.find("body/face");
    ASSERT_NE(face, nullptr);
    const Vec3 centre = face->position();
    for (int ring = 1; ring <= 10; ++ring) {
        // Through the middle of each ring's band, from the shooter's side and a little aslant.
        const float radius = 0.18f * (static_cast<float>(ring) - 0.5f);
        for (const Vec3& across : {Vec3(1, 0, 0), Vec3(0, 1, 0), glm::normalize(Vec3(-1, -1, 0))}) {
            const Vec3 point = centre + across * radius;
            const Vec3 from = aimPoint + Vec3(0.3f, 0, 0);
            const auto hit = physics::raycast({from, glm::normalize(point - from)}, 100);
            ASSERT_TRUE(hit) << "ring " << ring;
            EXPECT_EQ(hit->collider->node().name(), std::to_string(ring));
            EXPECT_EQ(hit->collider->node().tag(), "target");
        }
        const Node* glow = face->find(fmt::format("score/{}", ring));
        ASSERT_NE(glow, nullptr) << "ring " << ring << " has a glow to blink";
        EXPECT_FALSE(glow->isActiveSelf()) << "a glow waits hidden until its ring is hit";
    }
    // Just outside the face, the straw boss takes the arrow.
    const auto outside = physics::raycast({centre + Vec3(1.9f, 0, -5), axis::forward}, 100);
    ASSERT_TRUE(outside);
    EXPECT_NE(outside->collider->node().tag(), "target");
    EXPECT_NE(target.find("body/face/root"), nullptr) << "stuck arrows have a node to hold them";
}

} // namespace
