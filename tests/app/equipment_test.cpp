#include "app/components.h"
#include "engine/animation/animation.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/package.h"
#include "engine/assets/template.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/renderers/trail_renderer.h"
#include "engine/render/resources/bitmap.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/loading/res_loader_mgr.h"
#include "gameplay/arrow/arrow_effect_manager.h"
#include "support/named_node.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

using support::named;

/// The equipment and the first screens, as the package ships them: the arm, the bow, its arrow and the
/// crosshair put together the way the shooter puts them together, before an eye at the game's window size.
class EquipmentTest : public support::Stage {
protected:
    EquipmentTest() {
        host.device.windowSize = {540, 960};
        registerGameComponents();
    }

    /// Every template below a folder of the resources, by its name.
    static std::vector<std::string> templatesUnder(const std::string& folder) {
        const std::filesystem::path resources = package::path("Resources");
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(resources / folder)) {
            const std::string file = entry.path().lexically_relative(resources).generic_string();
            const bool other = file.ends_with(".clip.json") || file.ends_with(".sprite.json") ||
                               file.ends_with(".mat.json") || file.ends_with(".animator.json");
            if (file.ends_with(".json") && !other)
                names.push_back(file.substr(0, file.size() - std::string_view(".json").size()));
        }
        return names;
    }

    /// The rig: the arm at the eye, the bow on the arm's mount, the arrow on the bow's, the crosshair
    /// 3.5 ahead of the eye, each turned and scaled as the shooter does it.
    void buildRig() {
        eye = &build(R"({"name": "eye", "position": [0, 5, 0], "components": {"Camera": {
            "fieldOfView": 60, "clearFlags": "Color", "backgroundColor": "#ff00ff"}}})");
        arm = &build(R"({"name": "arm", "template": "Prefabs/Arm/Arm"})", eye);
        bow = &build(R"({"name": "bow", "template": "Prefabs/Bow/Bow_100/Bow_100"})",
                     &named(*arm, "weapon_mount"));
        bow->setLocalRotation(fromEuler(Vec3(0, -90, -90)));
        bow->setLocalPosition(Vec3(0));
        arrow = &build(R"({"name": "arrow", "template": "Prefabs/Arrow/Arrow_100/Arrow_100"})",
                       &named(*bow, "arrow_mount"));
        crosshair = &build(R"({"name": "crosshair", "template": "Prefabs/Crosshair/Crosshair_100",
            "position": [0, 0, 3.5], "scale": 0.5, "rotation": [0, 180, 0]})",
                           eye);
    }

    /// Draws a frame without the crosshair and says how much of the middle of the screen and of its lower
    /// right quarter the arm and bow cover.
    std::pair<float, float> covered(const std::string& picture) {
        crosshair->setActive(false);
        host.drawing = true;
        runFrames(1);
        host.drawing = false;
        crosshair->setActive(true);
        if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
            render::savePicture(std::string(folder) + "/" + picture + ".png");
        const Bitmap frame = render::lastFrame();
        const auto isBackground = [&](int x, int y) {
            const Pixel seen = frame.at(x, y);
            return seen.r > 240 && seen.g < 20 && seen.b > 240;
        };
        int middle = 0, middleCovered = 0, corner = 0, cornerCovered = 0;
        for (int y = 0; y < frame.height; y += 4)
            for (int x = 0; x < frame.width; x += 4) {
                // A disc of a fifth of the width about the aim, where the targets are.
                if (std::hypot(x - frame.width / 2, y - frame.height / 2) < frame.width / 5.0) {
                    ++middle;
                    middleCovered += isBackground(x, y) ? 0 : 1;
                }
                if (x > frame.width / 2 && y < frame.height / 2) {
                    ++corner;
                    cornerCovered += isBackground(x, y) ? 0 : 1;
                }
            }
        return {static_cast<float>(middleCovered) / middle, static_cast<float>(cornerCovered) / corner};
    }

    Node* eye = nullptr;
    Node* arm = nullptr;
    Node* bow = nullptr;
    Node* arrow = nullptr;
    Node* crosshair = nullptr;
};

TEST_F(EquipmentTest, EveryTemplateOfTheEquipmentAndTheFirstScreensLoadsWithoutAnError) {
    std::vector<std::string> names = templatesUnder("Prefabs");
    for (const std::string& name : templatesUnder("UnPack"))
        names.push_back(name);
    for (const char* needed :
         {"Prefabs/Arm/Arm", "Prefabs/Bow/Bow_100/Bow_100", "Prefabs/Arrow/Arrow_100/Arrow_100",
          "Prefabs/Arrow/arrow_scar", "Prefabs/Crosshair/Crosshair_100", "Prefabs/Effect/Arrow_Effect_Trail",
          "UnPack/SplashRoot", "UnPack/LoadingRoot"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    // The match's own templates start a match when they are made, which only a level entry can do.
    const std::vector<std::string> matchOnly{"UnPack/ShootScene", "UnPack/ShootRoot"};
    for (const std::string& name : names) {
        const auto found = resources().load<Template>(name);
        ASSERT_NE(found, nullptr) << name;
        if (std::ranges::find(matchOnly, name) == matchOnly.end())
            instantiate(found);
    }
    host.drawing = true;
    runFrames(3); // Clips, sprites, fonts and shaders all come in as they are first used.
}

TEST_F(EquipmentTest, TheArrowSitsOnTheStringPointingAheadAndTheStringDrawsItBack) {
    buildRig();
    runFrames(1);
    Node& nock = named(*bow, "nock");
    const auto head = [&] { return named(*arrow, "head").position(); };
    const auto tail = [&] { return named(*arrow, "tail").position(); };
    const Vec3 along = glm::normalize(head() - tail());
    EXPECT_GT(glm::dot(along, Vec3(0, 0, 1)), 0.98f) << "the arrow points down the range";
    EXPECT_LT(glm::distance(tail(), nock.position()), 0.06f) << "the arrow's tail is on the string";
    EXPECT_GT(head().z, 3.0f) << "at rest the arrow reaches past the bow";
    EXPECT_NEAR(named(*crosshair, "aim").position().z, 3.5f, 1e-4f);

    const float rest = nock.position().z;
    named(*bow, "anim_node").require<Animation>().play("pull");
    arm->require<Animation>().play("pull");
    runSeconds(1);
    EXPECT_LT(nock.position().z, rest - 0.8f) << "drawn, the string comes back towards the eye";
    EXPECT_LT(glm::distance(tail(), nock.position()), 0.06f) << "and the arrow comes back with it";
}

TEST_F(EquipmentTest, TheArmAndBowNeverHideWhatTheCrosshairIsOn) {
    buildRig();
    runFrames(1);
    const auto [idleMiddle, idleCorner] = covered("equipment_idle");
    EXPECT_EQ(idleMiddle, 0.0f) << "at rest";
    EXPECT_GT(idleCorner, 0.08f) << "the bow is on screen, at the lower right";

    named(*bow, "anim_node").require<Animation>().play("pull");
    arm->require<Animation>().play("pull");
    runSeconds(1);
    const auto [drawnMiddle, drawnCorner] = covered("equipment_drawn");
    EXPECT_EQ(drawnMiddle, 0.0f) << "drawn";
    EXPECT_GT(drawnCorner, 0.08f);
}

TEST_F(EquipmentTest, TheTrailRidesOnTheFlyingArrowAndGoesWhenItLands) {
    Core::ResLoader = &ResLoaderMgr::Instance();
    buildRig();
    Node& head = named(*arrow, "head");
    ArrowEffectManager effects;
    effects.preLoadWhenArrowOK();
    effects.playArrowFx(ArrowState::fly, head, Vec3(0, 0, -30));
    EXPECT_TRUE(effects.isOn(&head)) << "the trail template plays on an arrow";
    auto* trail = head.getInChildren<TrailRenderer>(Search::All);
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->isEnabled());
    effects.stopArrowFx(ArrowState::fly);
    EXPECT_FALSE(trail->isEnabled());
}

} // namespace
