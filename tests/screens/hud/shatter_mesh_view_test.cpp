#include "app/components.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "screens/hud/shatter_mesh_view.h"
#include "support/stage.h"

using namespace engine;

namespace {

class ShatterMeshViewTest : public support::Stage {
protected:
    ShatterMeshViewTest() { registerGameComponents(); }
};

// The bar over a target turns to the camera wherever the camera goes, stays upright, and is not mirrored:
// its right edge shows on the right of the screen and its top above its bottom.
TEST_F(ShatterMeshViewTest, TheBarFacesTheCameraFromEverySideAndStaysUpright) {
    Node& eye = build(R"({"name": "eye", "tag": "MainCamera", "components": {"Camera": {}}})");
    Node& target = build(R"({"name": "target", "position": [3, 0, 20], "rotation": [0, 70, 0]})");
    Node& bar = instantiate(resources().load<Template>("UnPack/shatter_mesh"), &target);
    bar.setLocalPosition(Vec3(0, 2, 0));
    bar.require<ShatterMeshView>().init(5);

    struct Case {
        const char* name;
        Vec3 eye;
    };
    const Case cases[] = {
        {"from the shooting line", {3, 1.6f, -10}},
        {"from the left", {-17, 1.6f, 20}},
        {"from behind and above", {5, 8, 35}},
        {"from the right, in flight", {9, 2.5f, 18}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        eye.setPosition(each.eye);
        eye.lookAt(bar.position());
        runFrames();

        const Camera& camera = eye.require<Camera>();
        Vec3 toBar = bar.position() - eye.position();
        toBar.y = 0;
        EXPECT_NEAR(glm::dot(bar.forward(), glm::normalize(toBar)), 1, 1e-4f);
        EXPECT_NEAR(bar.up().y, 1, 1e-4f);
        const Vec3 centre = camera.worldToScreenPoint(bar.position());
        EXPECT_GT(camera.worldToScreenPoint(bar.position() + bar.right()).x, centre.x + 1);
        EXPECT_GT(camera.worldToScreenPoint(bar.position() + bar.up()).y, centre.y + 1);
    }
}

// A target that stands the whole match is hit on after its bar has drained and hidden itself: the bar stays
// as it is, and nothing tries to animate it out of sight.
TEST_F(ShatterMeshViewTest, HitsAfterTheBarHasDrainedAndHiddenChangeNothing) {
    Node& bar = instantiate(resources().load<Template>("UnPack/shatter_mesh"));
    auto& view = bar.require<ShatterMeshView>();
    view.init(5);
    view.hurt(5);
    runFrames(60);
    ASSERT_FALSE(bar.isActive());
    view.hurt(3);
    runFrames(60);
    EXPECT_FALSE(bar.isActive());
    EXPECT_FALSE(log.saw("cannot start a routine"));
}

} // namespace
