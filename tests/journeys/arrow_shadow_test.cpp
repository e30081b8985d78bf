#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/core/files.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/projector.h"
#include "engine/render/render.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/booted_game.h"
#include "framework/shadow/shadow_projector.h"
#include "gameplay/arrow/arrow_object.h"
#include "tools/playtest/archer.h"

#include <cstdlib>

// The shadow of the flying arrow, seen in level 1 on each field: the devices that draw shadows show it on the
// ground under the arrow, and the lowest goes without.
namespace {

using engine::Vec2;
using engine::Vec3;

/// Metres along the range that the arrow has flown when it is looked at.
constexpr float flownBeforeThePicture = 8;

struct ShadowTier {
    const char* name;
    engine::DeviceFigures figures;
    bool casts;
};

struct ShadowField {
    const char* name;
    int shape;
};

/// Where a frame drawn with the shadow is darker than the same frame without it.
struct Darkened {
    int pixels = 0;
    int lightened = 0;
    Vec2 centre{0};
};

Darkened compare(const engine::Bitmap& with, const engine::Bitmap& without) {
    // Less than this is the noise of two drawings of one frame.
    constexpr int threshold = 6;
    Darkened darkened;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const int change = int(without.at(x, y).g) - int(with.at(x, y).g);
            if (change > threshold) {
                ++darkened.pixels;
                darkened.centre += Vec2(x, y);
            } else if (change < -threshold) {
                ++darkened.lightened;
            }
        }
    if (darkened.pixels > 0)
        darkened.centre /= float(darkened.pixels);
    return darkened;
}

class ArrowShadowJourney : public support::BootedGame,
                           public testing::WithParamInterface<std::tuple<ShadowTier, ShadowField>> {
protected:
    /// The nearest target's centre.
    static Vec3 nearestTarget() {
        const engine::Node* nearest = nullptr;
        for (engine::Collider* collider : engine::scene::findAll<engine::Collider>()) {
            const engine::Node* node = &collider->node();
            if (node->tag() == "target" && node->isActive() &&
                (!nearest || node->position().z < nearest->position().z))
                nearest = node;
        }
        return nearest ? nearest->position() : Vec3(0, 0, 30);
    }

    static ArrowObject* flyingArrow() {
        for (ArrowObject* arrow : engine::scene::findAll<ArrowObject>())
            if (arrow->isFlying())
                return arrow;
        return nullptr;
    }

    /// The last camera to draw onto the screen that sees the field.
    static const engine::Camera* screenCamera() {
        const engine::Camera* last = nullptr;
        for (const engine::Camera* camera : engine::scene::findAll<engine::Camera>())
            if (camera->isEnabled() && camera->node().isActive() && !camera->targetTexture &&
                camera->cullingMask.contains(engine::Layer::named("Arrow")) &&
                (!last || camera->depth >= last->depth))
                last = camera;
        return last;
    }

    engine::Bitmap drawn() {
        engine::render::draw();
        return engine::render::lastFrame();
    }

    void save(const engine::Bitmap& picture, const std::string& name) {
        if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
            engine::writeFile(std::string(folder) + "/" + name + ".png", picture.toPng());
    }

    Archer archer{host, runner, {.style = Archer::Style::Perfect, .seed = 7}};
};

TEST_P(ArrowShadowJourney, TheFlyingArrowDarkensTheGroundBelowItWhereTheDeviceDrawsShadows) {
    const auto& [tier, field] = GetParam();
    host.device.figures = tier.figures;
    boot();
    ASSERT_TRUE(archer.boot());
    const auto* fields = Proxy<QV::Data::FieldDataProxy>();
    ASSERT_TRUE(fields && fields->get(1));
    const_cast<QV::Protobuf::ProFieldDataCfg*>(fields->get(1))->FieldShapeID = field.shape;
    ASSERT_TRUE(archer.enterLevel(1)) << "the first level did not open";

    const Vec3 target = nearestTarget();
    ASSERT_TRUE(archer.shootAtPoint([&] { return target; }, Archer::Allowance::Nothing));
    // Well away from the bow, and still in the air.
    const Vec3 loosed = flyingArrow() ? flyingArrow()->node().position() : Vec3(0);
    ASSERT_TRUE(archer.runUntil(
        [&] {
            return flyingArrow() && flyingArrow()->node().position().z > loosed.z + flownBeforeThePicture;
        },
        2))
        << "no arrow is in the air";
    ArrowObject* arrow = flyingArrow();
    ASSERT_TRUE(arrow->shadowTarget) << "the arrow's template brings no shadow";
    engine::Node& shadow = arrow->shadowTarget->node();
    ASSERT_EQ(shadow.isActive(), tier.casts);
    if (!tier.casts)
        return;
    EXPECT_EQ(shadow.parent(), nullptr) << "the shadow flies beside the arrow, not with it";
    EXPECT_NEAR(shadow.forward().y, -1, 1e-3f) << "the shadow falls straight down, however the arrow turns";

    // The first drawn frame brings the window; the two compared are drawn at one moment.
    host.drawing = true;
    runFrames(1);
    const engine::Bitmap with = drawn();
    shadow.require<engine::Projector>().setEnabled(false);
    const engine::Bitmap without = drawn();
    shadow.require<engine::Projector>().setEnabled(true);
    host.drawing = false;
    save(with, std::string("arrow-shadow-") + field.name + "-" + tier.name);

    const Darkened darkened = compare(with, without);
    EXPECT_GT(darkened.pixels, 30) << "no shadow reaches the ground";
    EXPECT_EQ(darkened.lightened, 0) << "a shadow only darkens";
    const engine::Camera* camera = screenCamera();
    ASSERT_TRUE(camera);
    const Vec3 onScreen = camera->worldToScreenPoint(arrow->node().position());
    EXPECT_LT(darkened.centre.y, onScreen.y) << "the shadow lies below the arrow in the picture";

    // Stuck in the target, the arrow keeps its shadow with it, where it was.
    ASSERT_TRUE(archer.runUntil([&] { return !arrow->isFlying(); }, 3));
    ASSERT_TRUE(arrow->final_to) << "the arrow aimed at the gold missed the target";
    EXPECT_EQ(shadow.parent(), &arrow->node());
    EXPECT_LT(glm::distance(shadow.position(), arrow->node().position()), 3);
    EXPECT_NEAR(shadow.forward().y, -1, 0.05f);
}

using engine::GraphicsApi;
INSTANTIATE_TEST_SUITE_P(
    Tiers, ArrowShadowJourney,
    testing::Combine(testing::Values(ShadowTier{"High", {GraphicsApi::OpenGLES3, 2048, 2000}, true},
                                     ShadowTier{"Middle", {GraphicsApi::Vulkan, 256, 1000}, true},
                                     ShadowTier{"Low", {GraphicsApi::OpenGLES2, 512, 1400}, false}),
                     testing::Values(ShadowField{"Military", 1}, ShadowField{"Harbour", 2000},
                                     ShadowField{"Garage", 2100})),
    [](const auto& info) {
        return std::string(std::get<1>(info.param).name) + std::get<0>(info.param).name;
    });

} // namespace
