/*
 * Tests how a light's orthographic camera is fitted around a box or a view, and how
 * ShadowProjector uses that camera. ShadowUtils is called directly with boxes whose fitted
 * position, size and depth can be worked out by hand. The component tests build a node from JSON
 * and either run a frame so that it sets itself up, or call trackMoving, after which the projector
 * follows its target frame by frame. Camera and projector on that node are read to see that the
 * fit reaches both.
 */
#include "framework/shadow/shadow_projector.h"

#include "engine/math/bounds.h"
#include "engine/render/projector.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene.h"
#include "framework/shadow/shadow_utils.h"
#include "support/stage.h"

namespace {

using engine::Vec3;

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ShadowTest : public support::Stage {
protected:
    ShadowTest() { engine::registerComponents<ShadowProjector>(); }

    engine::Camera& lightCamera(Vec3 eulerAngles) {
        engine::Node& node = engine::Node::create("light");
        node.setEulerAngles(eulerAngles);
        return node.add<engine::Camera>();
    }
};

TEST_F(ShadowTest, ABoxWhollyInFrontLeavesTheCameraAtItsCentre) {
    // Flat across the view, so no corner lies behind the centre.
    engine::Camera& camera = lightCamera({0, 0, 0});
    // Bounds are given as centre and half extents: the view's half height is 1, its aspect 2 / 1,
    // and a box without depth gives a far plane of 0.
    ShadowUtils::SetLightCamera(engine::Bounds{{1, 2, 3}, {2, 1, 0}}, camera);
    expectNear(camera.node().position(), {1, 2, 3});
    EXPECT_TRUE(camera.orthographic);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 1);
    EXPECT_FLOAT_EQ(camera.aspect(), 2);
    EXPECT_FLOAT_EQ(camera.nearClip, 0);
    EXPECT_FLOAT_EQ(camera.farClip, 0);
}

TEST_F(ShadowTest, TheCameraStepsBackUntilEveryCornerIsInFront) {
    engine::Camera& ahead = lightCamera({0, 0, 0});
    // The nearest corner is at z 10 - 3 = 7, which becomes the camera's place, and the depth is
    // twice 3. The aspect is half width by half height, 1 / 2.
    ShadowUtils::SetLightCamera(engine::Bounds{{0, 0, 10}, {1, 2, 3}}, ahead);
    expectNear(ahead.node().position(), {0, 0, 7});
    EXPECT_FLOAT_EQ(ahead.orthographicSize, 2);
    EXPECT_FLOAT_EQ(ahead.aspect(), 0.5f);
    EXPECT_FLOAT_EQ(ahead.farClip, 6);

    // Looking straight down, the box's height is the depth and its depth along the range the height.
    engine::Camera& down = lightCamera({90, 0, 0});
    // Seen from above, the top of the box is at y 0 + 2, the depth is twice 2, and the half extent
    // of 3 along z becomes the view's half height.
    ShadowUtils::SetLightCamera(engine::Bounds{{0, 0, 10}, {1, 2, 3}}, down);
    expectNear(down.node().position(), {0, 2, 10});
    EXPECT_FLOAT_EQ(down.orthographicSize, 3);
    EXPECT_NEAR(down.farClip, 4, 1e-4f);
    expectNear(down.node().eulerAngles(), {90, 0, 0});
}

TEST_F(ShadowTest, AroundTheMainCamerasViewTheLightFramesItsWholeFrustum) {
    engine::Camera& main = engine::Node::create("main").add<engine::Camera>();
    // At 90 degrees the half height of the view equals the distance, so it is 1 at the near plane
    // and 3 at the far one. Those planes lie at z 1 and 3, which puts the box's centre at 2 and
    // its depth at 2.
    main.fieldOfView = 90;
    main.setAspect(1);
    main.nearClip = 1;
    main.farClip = 3;
    engine::Camera& camera = lightCamera({0, 0, 0});
    ShadowUtils::SetLightCamera(main, camera);
    // The far corners reach 3 either way; the near plane lies 1 behind the middle of the two planes.
    expectNear(camera.node().position(), {0, 0, 1});
    EXPECT_NEAR(camera.orthographicSize, 3, 1e-4f);
    EXPECT_NEAR(camera.farClip, 2, 1e-4f);
}

TEST_F(ShadowTest, TheProjectorMakesItsOwnLightCameraAndShadowMaterial) {
    engine::Node& node =
        build(R"({"name": "shadow", "components": {"Projector": {}, "ShadowProjector": {}}})");
    runFrames(1);
    const engine::Camera* camera = node.get<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->clearFlags, engine::ClearFlags::Color);
    EXPECT_EQ(camera->backgroundColor, engine::Color(0, 0, 0, 0));
    // Casters are drawn into the texture, and the projector below ignores that same layer, so the
    // shadow is not cast back onto what throws it.
    EXPECT_TRUE(camera->cullingMask.contains(engine::Layer::named("ShadowCaster")));
    EXPECT_FALSE(camera->cullingMask.contains(engine::Layer::named("Default")));
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(camera->targetTexture->size(), engine::IVec2(512, 512));
    EXPECT_FALSE(camera->targetTexture->hasDepth());
    EXPECT_EQ(camera->targetTexture->format(), engine::RenderTexture::Format::Half);
    EXPECT_TRUE(camera->replacesByRenderType);

    const engine::Projector& projector = node.require<engine::Projector>();
    ASSERT_TRUE(projector.material);
    EXPECT_EQ(projector.material->shader->name(), "KilnEffects/ShadowProjector");
    EXPECT_FLOAT_EQ(projector.material->number("_shadowfactor"), 0.2f);
    // This shared texture is the link between the two halves: the camera draws into it and the
    // material projects it.
    EXPECT_EQ(projector.material->texture("_ShadowTex"), camera->targetTexture);
    EXPECT_TRUE(projector.ignoreLayers.contains(engine::Layer::named("ShadowCaster")));
    EXPECT_FALSE(projector.ignoreLayers.contains(engine::Layer::named("Default")));
}

TEST_F(ShadowTest, ATemplatesOwnLightCameraIsLeftAsItIs) {
    // The path "." points at the node's own Camera. With that given, no second camera is added and
    // neither texture nor material is made.
    engine::Node& node = build(R"({"name": "shadow", "components": {"Projector": {}, "Camera": {},
        "ShadowProjector": {"_lightCamera": "."}}})");
    runFrames(1);
    EXPECT_EQ(node.getAll<engine::Camera>().size(), 1u);
    EXPECT_FALSE(node.require<engine::Camera>().targetTexture);
    EXPECT_FALSE(node.require<engine::Projector>().material);
}

TEST_F(ShadowTest, OnceTrackingTheProjectorKeepsPaceWithItsTargetAndFitsItsCameraHalfASecondLater) {
    engine::Node& arrow = build(R"({"name": "arrow", "children": [
        {"name": "shadow", "active": false, "position": [0, 5, -1], "rotation": [90, 0, 0],
         "components": {"Projector": {}, "ShadowProjector": {"m_target": "..", "boundsOffset": 2}}}]})");
    engine::Node& shadow = *arrow.find("shadow");
    shadow.setParent(nullptr); // it flies beside the arrow, not with it
    ShadowProjector& projector = shadow.require<ShadowProjector>();
    projector.trackMoving();
    EXPECT_TRUE(shadow.isActive());

    arrow.setPosition({1, 2, 3});
    runFrames(1);
    // The shadow keeps its world offset from the arrow: (0, 5, -1) plus the move (1, 2, 3) is (1,
    // 7, 2).
    expectNear(shadow.position(), {1, 7, 2});
    EXPECT_NEAR(shadow.eulerAngles().x, 90, 1e-3f) << "it moves, but does not turn";
    // The flag is still false although the shadow has moved; it turns true only later, by the time
    // the camera has been fitted.
    EXPECT_FALSE(projector.isMoving);

    runSeconds(0.6f);
    EXPECT_TRUE(projector.isMoving);
    // No casters: the box is the origin grown by 2 each way, seen from above.
    const engine::Camera& camera = shadow.require<engine::Camera>();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 2);
    EXPECT_FLOAT_EQ(camera.farClip, 4);
    const engine::Projector& lens = shadow.require<engine::Projector>();
    EXPECT_TRUE(lens.orthographic);
    EXPECT_FLOAT_EQ(lens.orthographicSize, 2);
    EXPECT_FLOAT_EQ(lens.aspect, 1);
    EXPECT_FLOAT_EQ(lens.nearClip, 0);
    EXPECT_FLOAT_EQ(lens.farClip, 4);
}

TEST_F(ShadowTest, ACasterAddedByHandBecomesTheTargetThatIsFollowed) {
    engine::Node& node =
        build(R"({"name": "shadow", "components": {"Projector": {}, "ShadowProjector": {}}})");
    engine::Node& body = build(R"({"name": "body", "position": [0, 0, 4]})");
    ShadowProjector& projector = node.require<ShadowProjector>();
    projector.addShadowCaster(nullptr);
    // No target is named in the template, so this first real caster becomes it; the null before is
    // ignored.
    projector.addShadowCaster(&body);
    projector.trackMoving();
    body.setPosition({2, 0, 4});
    runFrames(1);
    expectNear(node.position(), {2, 0, 0});
}

TEST_F(ShadowTest, InAnArrowItFliesBesideItLooksAsTheTemplateSaysKeepsItsCastersAndGoesWithTheArrow) {
    engine::Node& arrow = build(R"({"name": "arrow", "rotation": [0, 40, 0], "children": [
        {"name": "shape", "children": [{"name": "caster", "layer": "ShadowCaster", "components": {"MeshRenderer": {}}}]},
        {"name": "shadow", "active": false, "position": [0, 1, 0], "rotation": [90, 0, 0],
         "components": {"Projector": {}, "ShadowProjector": {"m_target": "..", "CasterTarget": ["../shape/caster"]}}}]})");
    engine::Node& shadow = *arrow.find("shadow");
    engine::Node& caster = *arrow.find("shape/caster");
    // The arrow is put on another layer as it is nocked, caster and all.
    arrow.forEach([](engine::Node& each) { each.setLayer(engine::Layer::named("Arm")); });
    // Tracking takes the shadow out of the arrow's hierarchy, so the tilt further down cannot turn
    // it or swing its offset.
    shadow.require<ShadowProjector>().trackMoving();
    EXPECT_EQ(shadow.parent(), nullptr);
    expectNear(shadow.forward(), {0, -1, 0});

    arrow.setEulerAngles({-10, 0, 0});
    arrow.setPosition({0, 2, 20});
    runFrames(1);
    expectNear(shadow.position(), {0, 3, 20});
    expectNear(shadow.forward(), {0, -1, 0});
    // This is the layer the light camera draws, so the caster has to be put back on it after the
    // change to "Arm".
    EXPECT_EQ(caster.layer(), engine::Layer::named("ShadowCaster"));

    // The shadow is no longer a child, so switching the arrow off does not reach it through the
    // hierarchy; it has to watch the arrow.
    arrow.setActive(false);
    runFrames(1);
    EXPECT_FALSE(shadow.isActive()) << "put away with its arrow";
    arrow.setActive(true);
    shadow.require<ShadowProjector>().trackMoving();
    arrow.destroy();
    // Destruction waits for the end of a frame, so a second one gives the shadow time to notice
    // and go too.
    runFrames(2);
    EXPECT_EQ(engine::scene::findFirst<ShadowProjector>(), nullptr) << "gone with its arrow";
}

} // namespace
