/*
 * Boots the game once per device tier, opens level 1 with the field's mark changed, draws one
 * frame and reads pixels back from it. Each sign's place in the world is projected through the
 * game's camera to find its pixel, so the frame, the camera and the signs must all belong to the
 * same moment.
 */
#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/booted_game.h"
#include "targets/target_manager.h"
#include "targets/target_object.h"
#include "tools/playtest/archer.h"

#include <cstdlib>

// Level 1 with a field that marks only 50: the 30 signs stand plainly grey, the 50 signs in their paint, on
// every tier.
namespace {

using engine::Vec3;

/// The height (metres) of a sign's board above its foot.
constexpr float boardHeight = 2.6f;

struct SignTier {
    // Ends up in both the test's name and the picture's file name, so it must be unique and hold
    // only letters and digits, as GoogleTest requires.
    const char* name;
    engine::DeviceFigures figures;
};

class GreyedSignsJourney : public support::BootedGame, public testing::WithParamInterface<SignTier> {
protected:
    /// The colour drawn where the board of the sign of this row stands, a little off its centre so that the
    /// painted number is passed by.
    static engine::Pixel boardColour(const engine::Bitmap& picture, const engine::Camera& camera, int rowId) {
        for (const TargetObject* sign : TargetManager::Instance()->targetsOf(TargetManager::signRound))
            if (sign->row().ID == rowId) {
                // The sample lies 2.6 + 0.75 = 3.35 metres above the sign's foot.
                const Vec3 board = sign->node().position() + Vec3(0, boardHeight + 0.75f, 0);
                const Vec3 seen = camera.worldToScreenPoint(board);
                return picture.at(int(seen.x), int(seen.y));
            }
        // This failure doesn't stop the test: the caller goes on to compare a default pixel, so
        // later colour failures may only follow from this one.
        ADD_FAILURE() << "no sign " << rowId;
        return {};
    }

    static const engine::Camera* eye() {
        for (const engine::Camera* camera : engine::scene::findAll<engine::Camera>())
            if (camera->node().name() == "Eye")
                return camera;
        return nullptr;
    }

    Archer archer{host, runner, {.style = Archer::Style::Perfect, .seed = 7}};
};

TEST_P(GreyedSignsJourney, ASignThatTheFieldDoesNotMarkIsGreyAndAMarkedOneKeepsItsPaint) {
    // Set before boot so that the game starts up on this tier's figures.
    host.device.figures = GetParam().figures;
    boot();
    ASSERT_TRUE(archer.boot());
    const auto* fields = Proxy<QV::Data::FieldDataProxy>();
    ASSERT_TRUE(fields && fields->get(1));
    // Edits the loaded row in place, which has to happen before the level opens with it.
    const_cast<QV::Protobuf::ProFieldDataCfg*>(fields->get(1))->Mark = "50";
    ASSERT_TRUE(archer.enterLevel(1)) << "the first level did not open";
    archer.runSeconds(1); // past the loading overlay
    host.drawing = true;
    runFrames(1);
    host.drawing = false;
    const engine::Bitmap picture = engine::render::lastFrame();
    if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
        engine::writeFile(std::string(folder) + "/greyed-signs-" + GetParam().name + ".png", picture.toPng());

    // No frame runs between the drawing and this lookup, so the projected points still match the
    // picture.
    const engine::Camera* camera = eye();
    ASSERT_TRUE(camera);
    // Row IDs come in pairs of opposite sign: 30 and 50 first, then -30 and -50.
    for (const int side : {1, -1}) {
        const engine::Pixel grey = boardColour(picture, *camera, 30 * side);
        const engine::Pixel painted = boardColour(picture, *camera, 50 * side);
        // Red and blue may differ by 6 at most on a grey board, while a painted one needs red
        // ahead by 16 or more.
        EXPECT_LE(std::abs(int(grey.r) - int(grey.b)), 6) << "the unmarked board is grey";
        EXPECT_GT(int(painted.r) - int(painted.b), 15) << "the marked board keeps its warm paint";
        EXPECT_LT(int(grey.g), int(painted.g)) << "and is dimmer than a marked one";
    }
}

using engine::GraphicsApi;
INSTANTIATE_TEST_SUITE_P(Tiers, GreyedSignsJourney,
                         testing::Values(SignTier{"High", {GraphicsApi::OpenGLES3, 2048, 2000}},
                                         SignTier{"Middle", {GraphicsApi::Vulkan, 256, 1000}},
                                         SignTier{"Low", {GraphicsApi::OpenGLES2, 512, 1400}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
