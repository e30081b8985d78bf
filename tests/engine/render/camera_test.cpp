#include "picture.h"

#include "engine/render/environment.h"
#include "engine/render/projector.h"
#include "engine/render/renderers/static_batch.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/texture.h"

using namespace engine;

namespace {

class CameraTest : public support::Picture {};

constexpr Color red{1, 0, 0, 1};
constexpr Color blue{0, 0, 1, 1};
constexpr Color green{0, 1, 0, 1};

TEST_F(CameraTest, NearerSolidHidesFartherWhicheverIsAddedFirst) {
    show(square(1), colored("Unlit/Color", red), {0, 0, 5}, "near");
    show(square(4), colored("Unlit/Color", blue), {0, 0, 10}, "far");
    const Bitmap picture = drawn();
    EXPECT_EQ(at(picture, middleX, middleY), "#ff0000");
    // The far square is wider, and shows round the near one.
    EXPECT_EQ(at(picture, middleX, middleY + 8), "#0000ff");
    EXPECT_EQ(at(picture, 1, 1), "#000000");
}

TEST_F(CameraTest, SeeThroughThingsBlendFromBackToFrontUnlessTheirOrderSaysOtherwise) {
    // Red over blue leaves more red than blue; blue over red the other way round.
    MeshRenderer& near =
        show(square(1), colored("Unlit/Transparent", red.withAlpha(0.5f)), {0, 0, 5}, "near");
    show(square(1), colored("Unlit/Transparent", blue.withAlpha(0.5f)), {0, 0, 8}, "far");
    Pixel mixed = drawn().at(middleX, middleY);
    EXPECT_GT(mixed.r, mixed.b + 40) << "the far square was drawn over the near one";

    near.sortingOrder = -1;
    mixed = drawn().at(middleX, middleY);
    EXPECT_GT(mixed.b, mixed.r + 40) << "a lower order should draw the near square first";
}

TEST_F(CameraTest, PictureThatNoCameraWipesStartsBlackEachFrame) {
    const struct {
        const char* what;
        void (*change)(Camera& camera);
    } cases[] = {
        {"a camera that clears only depth", [](Camera& camera) { camera.clearFlags = ClearFlags::Depth; }},
        {"a camera that clears nothing", [](Camera& camera) { camera.clearFlags = ClearFlags::Nothing; }},
        {"no camera", [](Camera& camera) { camera.setEnabled(false); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        camera->setEnabled(true);
        camera->clearFlags = ClearFlags::Color;
        MeshRenderer& shape = show(square(1), colored("Unlit/Color", red), {0, 0, 5});
        EXPECT_EQ(at(drawn(), middleX, middleY), "#ff0000");
        shape.node().destroyNow();
        each.change(*camera);
        EXPECT_EQ(at(drawn(), middleX, middleY), "#000000") << "the last frame shows through";
    }
}

TEST_F(CameraTest, CullingMaskLeavesOutOtherLayers) {
    MeshRenderer& hidden = show(square(1), colored("Unlit/Color", red), {0, 0, 5});
    hidden.node().setLayer(Layer::named("Hidden"));
    camera->cullingMask = LayerMask::except({"Hidden"});
    EXPECT_EQ(at(drawn(), middleX, middleY), "#000000");
    camera->cullingMask = LayerMask::only({"Hidden"});
    EXPECT_EQ(at(drawn(), middleX, middleY), "#ff0000");
}

TEST_F(CameraTest, RenderTextureIsDrawnFirstAndServesAsATexture) {
    // A camera of lower depth draws into a texture, whatever its depth; the main camera shows that texture.
    auto target = std::make_shared<RenderTexture>(16, 16);
    Camera& mirror = Node::create("mirror").add<Camera>();
    mirror.targetTexture = target;
    mirror.depth = 10;
    mirror.clearFlags = ClearFlags::Color;
    mirror.backgroundColor = green;
    mirror.cullingMask = LayerMask::only({"Seen"});
    show(square(100), colored("Unlit/Color", red), {0, 0, 5}, "seen").node().setLayer(Layer::named("Seen"));
    camera->cullingMask = LayerMask::except({"Seen"});

    auto screen = colored("Unlit/Color", colors::white);
    screen->setTexture("_MainTex", target);
    show(square(1), screen, {0, 0, 3}, "screen");
    EXPECT_EQ(at(drawn(), middleX, middleY), "#ff0000");

    mirror.backgroundColor = green;
    mirror.cullingMask = LayerMask::none();
    EXPECT_EQ(at(drawn(), middleX, middleY), "#00ff00");
}

TEST_F(CameraTest, RenderTextureThatNoCameraHasDrawnLeavesTheRestOfThePictureWhereItBelongs) {
    // The texture is made on the GPU when first shown, in the middle of the picture; what is drawn after it
    // must still go to the screen, at the screen's size.
    auto unseen = colored("Unlit/Color", colors::white);
    unseen->setTexture("_MainTex", std::make_shared<RenderTexture>(8, 8));
    show(square(1), unseen, {-0.8f, 0, 5}, "unseen");
    show(square(1), colored("Unlit/Color", red), {0.8f, 0, 8}, "after");
    const Bitmap picture = drawn();
    EXPECT_EQ(at(picture, middleX + 4, middleY), "#ff0000");
    EXPECT_EQ(at(picture, width - 1, height - 1), "#000000");
}

TEST_F(CameraTest, NegativeScaleDrawsRightWayOutAndLitOnTheMirroredSide) {
    // The sun travels right to left, away from the eye. A face turned to the left is in shade; its mirror
    // image is turned to the right, and in the sun.
    Node& sun = Node::create("sun");
    sun.setRotation(lookRotation({-1, 0, 1}));
    Light& light = sun.add<Light>();
    light.color = colors::white;
    auto mesh = square(1);
    mesh->normals.assign(4, normalized(Vec3(-1, 0, -1)));
    const auto lit = colored("Scenery/Lit", colors::white);
    show(mesh, lit, {-0.8f, 0, 5}, "plain");
    show(mesh, lit, {0.8f, 0, 5}, "mirrored").node().setLocalScale({-1, 1, 1});

    const Bitmap picture = drawn();
    const Pixel plain = picture.at(middleX - 7, middleY);
    const Pixel mirrored = picture.at(middleX + 7, middleY);
    ASSERT_GT(plain.r, 0) << "the plain square is missing";
    ASSERT_GT(mirrored.r, 0) << "the mirrored square was drawn inside out";
    EXPECT_GT(mirrored.r, plain.r + 30);
}

TEST_F(CameraTest, KeywordChoosesTheVariant) {
    // Haze hides everything past its end, unless the material's keyword turns it off.
    Environment& environment = Node::create("environment").add<Environment>();
    environment.fogColor = green;
    environment.fogEnd = 1;
    auto plain = colored("Unlit/Color", red);
    auto clearOfFog = colored("Unlit/Color", red);
    clearOfFog->setKeyword("NO_FOG", true);
    show(square(1), plain, {-0.8f, 0, 5}, "fogged");
    show(square(1), clearOfFog, {0.8f, 0, 5}, "clear");
    const Bitmap picture = drawn();
    EXPECT_EQ(at(picture, middleX - 7, middleY), "#00ff00");
    EXPECT_EQ(at(picture, middleX + 7, middleY), "#ff0000");
}

TEST_F(CameraTest, ScreenAndWorldPointsMakeARoundTrip) {
    struct Case {
        bool orthographic;
        Vec3 position;
        Vec3 angles;
    };
    for (const Case& lens : {Case{false, {0, 0, 0}, {0, 0, 0}}, Case{false, {3, 5, -2}, {20, 35, 0}},
                             Case{true, {1, 2, 3}, {90, 0, 0}}}) {
        camera->orthographic = lens.orthographic;
        camera->node().setPosition(lens.position);
        camera->node().setEulerAngles(lens.angles);
        for (const Vec3& screen : {Vec3(0, 0, 1), Vec3(24, 32, 10), Vec3(40, 5, 100)}) {
            const Vec3 world = camera->screenToWorldPoint(screen);
            const Vec3 back = camera->worldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 1e-3f);
            EXPECT_NEAR(back.y, screen.y, 1e-3f);
            EXPECT_NEAR(back.z, screen.z, 1e-3f);
            const Ray ray = camera->screenPointToRay(Vec2(screen));
            const float along = glm::dot(world - ray.origin, ray.direction);
            EXPECT_LT(glm::length(ray.at(along) - world), 1e-3f) << "the ray misses the point";
        }
    }
    // The middle of the screen lies straight ahead.
    camera->orthographic = false;
    camera->node().setPosition({});
    camera->node().setEulerAngles({});
    const Vec3 ahead = camera->worldToScreenPoint({0, 0, 7});
    EXPECT_NEAR(ahead.x, middleX, 1e-3f);
    EXPECT_NEAR(ahead.y, middleY, 1e-3f);
    EXPECT_NEAR(ahead.z, 7, 1e-4f);
}

} // namespace

namespace {

class BatchTest : public support::Picture {};

TEST_F(BatchTest, StaticSceneryThatSharesAMaterialIsDrawnInOneGoUntilAPieceMoves) {
    Node& scenery = Node::create("scenery");
    const auto paint = colored("Unlit/Color", red);
    std::vector<MeshRenderer*> pieces;
    for (int i = 0; i < 6; ++i) {
        MeshRenderer& piece = show(square(0.5f), paint, {-2 + 0.8f * static_cast<float>(i), 0, 6});
        piece.node().setParent(&scenery);
        pieces.push_back(&piece);
    }
    scenery.add<StaticBatch>();
    const Bitmap picture = drawn();
    EXPECT_EQ(render::statistics().drawCalls, 1);
    EXPECT_EQ(render::statistics().triangles, 12);
    EXPECT_EQ(at(picture, middleX, middleY), "#000000") << "the gap between pieces was filled";

    // A piece that moves is drawn by itself, where it is now; one switched off is not drawn at all.
    pieces[0]->node().setPosition({0, 1.2f, 6});
    pieces[5]->node().setActive(false);
    const Bitmap moved = drawn();
    EXPECT_EQ(render::statistics().triangles, 10);
    EXPECT_EQ(at(moved, middleX, middleY + 11), "#ff0000");
}

} // namespace

namespace {

class ProjectorTest : public support::Picture {};

TEST_F(ProjectorTest, LightCameraWithAReplacementShaderCastsAShadowThroughAProjector) {
    // The light camera sees only the casters, and draws the opaque ones as silhouettes into a texture that
    // the projector throws onto the ground. The see-through caster has another render type, and casts
    // nothing.
    const LayerMask casters = LayerMask::only({"ShadowCaster"});
    auto silhouettes = std::make_shared<RenderTexture>(32, 32, false);
    Node& eye = Node::create("light eye");
    Camera& light = eye.add<Camera>();
    light.orthographic = true;
    light.orthographicSize = 2;
    light.clearFlags = ClearFlags::Color;
    light.backgroundColor = colors::clear;
    light.cullingMask = casters;
    light.targetTexture = silhouettes;
    light.setReplacementShader(Shader::find("KilnEffects/ShadowCaster"), "RenderType");

    Projector& projector = eye.add<Projector>();
    projector.orthographic = true;
    projector.orthographicSize = 2;
    projector.material = Material::withShader("KilnEffects/ShadowProjector");
    projector.material->setTexture("_ShadowTex", silhouettes);
    projector.material->setFloat("_shadowfactor", 0.5f);
    projector.ignoreLayers = casters;

    camera->cullingMask = LayerMask::except({"ShadowCaster"});
    show(square(20), colored("Unlit/Color", colors::white), {0, 0, 10}, "ground");
    const Layer casting = Layer::named("ShadowCaster");
    show(square(1), colored("Unlit/Color", red), {-1, 0, 5}, "solid caster").node().setLayer(casting);
    show(square(1), colored("Unlit/Transparent", red), {1, 0, 5}, "clear caster").node().setLayer(casting);

    const Bitmap picture = drawn();
    // Half a unit to either side of x = -1 and x = 1 on the ground, where each caster's shadow would fall.
    const int left = middleX - 7, right = middleX + 7;
    EXPECT_EQ(at(picture, left, middleY), "#808080");
    EXPECT_EQ(at(picture, right, middleY), "#ffffff");
    EXPECT_EQ(at(picture, middleX, middleY + 20), "#ffffff") << "the shadow reaches past the caster";
}

TEST_F(ProjectorTest, TwoProjectorsOfOneMaterialEachDarkenTheirOwnPieceOfABatchedGround) {
    // Each reaches one of two neighbouring pieces of one batch, and is drawn only where its reach shows.
    auto fullShadow = std::make_shared<Texture>(Bitmap(4, 4, Pixel{0, 0, 0, 255}));
    const auto shade = Material::withShader("KilnEffects/ShadowProjector");
    shade->setTexture("_ShadowTex", fullShadow);
    shade->setFloat("_shadowfactor", 0.5f);
    for (const float x : {-1.0f, 1.0f}) {
        Projector& projector = Node::create("projector").add<Projector>();
        projector.node().setPosition({x, 0, 0});
        projector.orthographic = true;
        projector.orthographicSize = 0.4f;
        projector.material = shade;
    }
    Node& ground = Node::create("ground");
    for (const float x : {-1.0f, 1.0f})
        show(square(1.9f), colored("Unlit/Color", colors::white), {x, 0, 10}).node().setParent(&ground);
    ground.add<StaticBatch>();

    const Bitmap picture = drawn();
    // x = -1 and x = 1 on the ground, the middle of each reach, are five pixels from the middle.
    EXPECT_EQ(at(picture, middleX - 5, middleY), "#808080");
    EXPECT_EQ(at(picture, middleX + 5, middleY), "#808080");
    EXPECT_EQ(at(picture, middleX - 5, middleY + 3), "#ffffff") << "beyond the reach";
}

} // namespace
