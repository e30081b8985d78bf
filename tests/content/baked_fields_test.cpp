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
#include "gameplay/field/base_field.h"
#include "gameplay/field/field_manager.h"
#include "gameplay/field/field_plugins.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

// The baked fields as the packed tables give them: each scene with its plugin, its sky, its intros (and the
// machine hall's jumps) and its shooting positions, and scenery of a known material wherever the bow can
// shoot.
namespace {

using namespace engine;

struct BakedField {
    const char* name;
    int shape;
    /// What the shots from the field's positions must meet among them.
    std::set<std::string> materials;
    /// The OutFactory plugin's switch, for the yard by day or by night.
    std::optional<bool> daylight;
    /// Whether the field marks its shooting positions with stands, which the rows must match.
    bool stands = true;
    /// A place beside the line where the ground is grass, if there is one.
    std::optional<Vec3> lawn;
    /// What the lane where targets stand is made of, and what may stop a level shot beyond them.
    std::string lane = "concrete";
    std::set<std::string> backstop{"brick"};
    /// Whether the field's rows include the shooter's jumps between stands, which move the whole field.
    bool jumps = false;
};

void PrintTo(const BakedField& field, std::ostream* out) {
    *out << field.name;
}

const std::set<std::string> outFactoryMaterials{"grass", "brick", "metal", "concrete",
                                                "wood",  "sand",  "cloth"};
const BakedField bakedFields[]{
    {"Military", 1, {"sand", "wood", "metal", "cloth"}, std::nullopt, true, std::nullopt, "sand", {"sand"}},
    {"Harbour", 2000, {"concrete", "brick"}, std::nullopt, false},
    {"Garage", 2100, {"concrete", "brick", "metal"}},
    {"OutFactoryDay", 2200, outFactoryMaterials, true, true, Vec3{-15, 0, -5}},
    {"OutFactoryNight", 2300, outFactoryMaterials, false, true, Vec3{-15, 0, -5}},
    {"FactoryII",
     3000,
     {"concrete", "brick", "metal", "wood", "cloth"},
     std::nullopt,
     true,
     std::nullopt,
     "concrete",
     {"brick", "metal"},
     true},
};

/// The arrow leaves the bow this far above and ahead of where the shooter stands.
constexpr Vec3 eyeAbovePosition{0, 5, 3.5f};

class BakedFieldTest : public support::Stage, public testing::WithParamInterface<BakedField> {
protected:
    BakedFieldTest() {
        registerGameComponents();
        const std::filesystem::path archive = packageFolder / "StreamingAssets/ReadWritePath.zip";
        if (!UnZipClass::UnZip(archive.string(), dataFolder.path().string()))
            throw std::runtime_error("the package holds no readable tables");
        for (const auto& row :
             KilnProtobuf::deserializeProtoObj<ProFieldShapeFamliy>(table("FieldShapeData")).F)
            if (row.ID == GetParam().shape)
                shape = row;
        for (const auto& row : KilnProtobuf::deserializeProtoObj<ProFieldDataFamliy>(table("FieldData")).F)
            if (row.FieldShapeID == GetParam().shape)
                positions.push_back(row);
        if (!shape)
            throw std::runtime_error(fmt::format("FieldShapeData has no row {}", GetParam().shape));
    }

    std::string table(const std::string& name) {
        return dataFolder.read("ReadWritePath/Config/" + name + ".cfg");
    }

    Node& loadField() {
        if (!scene::load(std::string(shape->ResourceName)))
            throw std::runtime_error(std::string(shape->ResourceName) + " does not load");
        runFrames(2);
        Node* field = scene::find("GoField");
        if (!field)
            throw std::runtime_error("the field object is found by its name");
        return *field;
    }

    static Vec3 eyeAt(const ProFieldDataCfg& position) {
        return Vec3{position.PosX, 0, position.PosZ} + eyeAbovePosition;
    }

    std::optional<ProFieldShapeDataCfg> shape;
    std::vector<ProFieldDataCfg> positions;
};

TEST_P(BakedFieldTest, TheSceneLoadsWithItsPluginSoundSkyAndStands) {
    EXPECT_EQ(shape->LoadMethod, 1) << "a baked scene";
    EXPECT_NE(resources().load<AudioClip>("Sound/" + std::string(shape->EnvSoundName)), nullptr);
    Node& field = loadField();
    EXPECT_NE(field.getInChildren<BaseField>(Search::All), nullptr) << "the field carries its plugin";
    if (const std::optional<bool> daylight = GetParam().daylight) {
        auto* plugin = field.getInChildren<OutFactoryPlugin>(Search::All);
        ASSERT_NE(plugin, nullptr);
        EXPECT_EQ(plugin->Daylight, *daylight);
    }
    EXPECT_NE(field.find("sun"), nullptr);

    Node* sky = field.find("sky");
    ASSERT_NE(sky, nullptr);
    auto* clouds = sky->get<Animator>();
    ASSERT_NE(clouds, nullptr) << "the clouds turn with the wind";
    for (const char* state : {"windcloud", "windcloudcounterwise"}) {
        clouds->play(state);
        runFrames(1);
    }

    // The field's rows stand the shooter where the field has a stand, on level ground.
    ASSERT_GE(positions.size(), 2u) << "the field has two shooting positions";
    for (const ProFieldDataCfg& position : positions) {
        const auto below = physics::raycast({eyeAt(position), {0, -1, 0}}, 20);
        ASSERT_TRUE(below) << position.ID;
        EXPECT_EQ(below->collider->node().layer().name(), "ground") << position.ID << " stands on the ground";
        EXPECT_NEAR(below->point.y, 0, 0.05f) << position.ID;
    }
    if (GetParam().jumps) {
        for (const auto& [id, name] : FieldManager::ShooterMoveAnims)
            EXPECT_TRUE(std::ranges::any_of(positions, [id](const auto& row) { return row.ID == id; }))
                << name << " has no row";
    }
    if (!GetParam().stands)
        return;
    Node* stands = field.find("stands");
    ASSERT_NE(stands, nullptr);
    for (const ProFieldDataCfg& position : positions) {
        const Vec3 standing{position.PosX, 0, position.PosZ};
        EXPECT_EQ(position.PosY, 5) << position.ID;
        bool found = false;
        for (Node* stand : stands->children())
            found = found || glm::length(stand->position() - standing) < 0.01f;
        EXPECT_TRUE(found) << "field row " << position.ID << " stands where the field has no stand";
    }
}

/// An intro as the field plays it: the clip, the object it moves, how far from rest that object must start,
/// and how close to rest it must end.
struct Intro {
    std::string name;
    Node* mover;
    float away;
    float rest;
};

TEST_P(BakedFieldTest, EachIntroStartsAwayAndEndsOnTheShootersView) {
    loadField();
    Node* intro = scene::findWithTag("amsound");
    ASSERT_NE(intro, nullptr) << "the intros need an object to move";
    EXPECT_EQ(intro->localPosition(), Vec3(0, 0, 0)) << "until an intro plays, its object is at rest";
    ASSERT_NE(intro->get<Animation>(), nullptr);
    std::vector<Intro> intros;
    for (const std::string& name : split(std::string_view(shape->AttendAnim), '#'))
        intros.push_back({name, intro, 10, 0.01f});
    ASSERT_GE(intros.size(), 2u) << "the field has two intros to choose from";
    if (GetParam().jumps) {
        ASSERT_NE(intro->parent(), nullptr) << "the jumps move the field that holds the view";
        // A jump starts a step from the stand, and must land exactly on it.
        for (const auto& [id, name] : FieldManager::ShooterMoveAnims)
            intros.push_back({name, intro->parent(), 3, 1e-3f});
    }
    for (const auto& [name, mover, away, rest] : intros) {
        const auto clip = resources().load<AnimationClip>("Prefabs/Environment/" + name);
        ASSERT_NE(clip, nullptr) << name;
        auto* player = mover->get<Animation>() ? mover->get<Animation>() : &mover->add<Animation>();
        player->addClip(clip, name);
        player->play(name);
        runFrames(2);
        EXPECT_GT(glm::length(mover->localPosition()), away)
            << name << " starts away from the shooter's view";
        runSeconds(clip->length() + 0.5f);
        EXPECT_LT(glm::length(mover->localPosition()), rest) << name << " ends where the shooter stands";
        EXPECT_LT(glm::length(mover->localEulerAngles()), rest) << name << " ends looking down the lane";
    }
}

TEST_P(BakedFieldTest, EveryShotFromEachPositionMeetsSceneryWithAMissEffectOfItsMaterial) {
    loadField();
    std::map<std::string, std::string> met; // A tag, and the collider it was first met on.
    // The catch-all stands 130 behind the farthest target, and the bow reaches 100 beyond it.
    for (const float farthest : {30.0f, 150.0f}) {
        Node& miss = instantiate(resources().load<Template>("UnPack/MissingFire"));
        miss.setPosition({0, 0, farthest + 130});
        runFrames(1);
        const float range = farthest + 230;
        for (const ProFieldDataCfg& position : positions)
            // From well below the horizon to steeply up, and far to either side.
            for (float pitch = -40; pitch <= 60; pitch += 2.5f)
                for (float yaw = -45; yaw <= 45; yaw += 2.5f) {
                    const Ray ray{eyeAt(position), fromEuler({-pitch, yaw, 0}) * axis::forward};
                    const auto hit = physics::raycast(ray, range);
                    ASSERT_TRUE(hit) << "from field row " << position.ID << " nothing is met at pitch "
                                     << pitch << ", yaw " << yaw << " with targets up to z = " << farthest;
                    met.emplace(hit->collider->node().tag(), hit->collider->node().name());
                }
        miss.destroyNow();
    }
    for (const auto& [tag, where] : met) {
        if (tag == "miss")
            continue;
        EXPECT_NE(resources().load<Template>("Prefabs/Effect/" + tag), nullptr)
            << where << " is tagged \"" << tag << "\", which has no miss effect";
    }
    for (const std::string& material : GetParam().materials)
        EXPECT_TRUE(met.contains(material)) << "no shot meets " << material;
}

TEST_P(BakedFieldTest, TheLaneIsLevelGroundAndLevelShotsEndInTheBackstop) {
    Node& field = loadField();
    for (const float z : {10.0f, 40.0f, 90.0f, 150.0f}) {
        // From below the Garage's ceiling and the OutFactory's pipe bridge.
        const auto hit = physics::raycast({{0.5f, 12, z}, {0, -1, 0}});
        ASSERT_TRUE(hit) << "the lane at z = " << z;
        EXPECT_EQ(hit->collider->node().layer().name(), "ground");
        EXPECT_EQ(hit->collider->node().tag(), GetParam().lane);
        EXPECT_NEAR(hit->point.y, 0, 0.05f) << "the lane is level where targets stand";
    }
    if (const std::optional<Vec3> lawn = GetParam().lawn) {
        const auto hit = physics::raycast({*lawn + Vec3{0, 12, 0}, {0, -1, 0}});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->node().tag(), "grass") << "the lawn beside the line";
    }
    EXPECT_NE(field.find("ground"), nullptr) << "stuck arrows are kept on the field's ground";
    for (const ProFieldDataCfg& position : positions) {
        const auto level = physics::raycast({eyeAt(position), axis::forward}, 2000);
        ASSERT_TRUE(level) << position.ID;
        EXPECT_GT(level->point.z, 155) << position.ID << ": nothing stands in the lane";
        EXPECT_TRUE(GetParam().backstop.contains(level->collider->node().tag()))
            << position.ID << " meets " << level->collider->node().tag();
    }
}

INSTANTIATE_TEST_SUITE_P(EachBakedField, BakedFieldTest, testing::ValuesIn(bakedFields),
                         [](const testing::TestParamInfo<BakedField>& info) { return info.param.name; });

} // namespace
