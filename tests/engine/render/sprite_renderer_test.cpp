/*
 * Checks the quad a SpriteRenderer hands out for drawing and the loading of the sprite behind it.
 * Pictures and optional JSON sidecars are added as resources, a node is built from JSON that names
 * the sprite without its extension, and geometry() is then asked for mesh, texture and matrix as
 * seen from a second node.
 */
#include "engine/render/renderers/sprite_renderer.h"

#include "engine/assets/asset_source.h"
#include "engine/render/resources/sprite.h"
#include "support/stage.h"

using engine::Node;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

class SpriteRendererTest : public support::Stage {
protected:
    SpriteRendererTest() {
        addResource("Sprites/flag.png", engine::Bitmap(200, 100, {255, 0, 0, 255}).toPng());
    }

    // Takes `fields` as a whole JSON object with its own braces, since the text is pasted in
    // unchanged; "{}" therefore gives a renderer with no sprite set.
    SpriteRenderer& show(std::string_view fields) {
        return build(std::string(R"({"name": "Flag", "components": {"SpriteRenderer": )") +
                     std::string(fields) + "}}")
            .require<SpriteRenderer>();
    }

    Node& eye = Node::create("Eye");
};

TEST_F(SpriteRendererTest, ThePivotPixelsPerUnitAndFlipsPlaceThePicture) {
    struct Case {
        const char* sidecar; ///< Empty for none.
        bool flipX, flipY;
        Vec2 min, max; ///< Of the rectangle in the node's plane.
        Vec2 uvAtMin;  ///< The corner of the picture at `min`.
    };
    // Without a sidecar, 200 x 100 pixels make 2 x 1 units around the middle. A pivot of 0.25 puts
    // 0.5 units to its left and 1.5 to its right; flipX mirrors that about the pivot to -1.5 and
    // 0.5, so the left edge shows the picture's right end, u = 1.
    const Case cases[] = {
        {"", false, false, {-1, -0.5f}, {1, 0.5f}, {0, 0}},
        {R"({"pivot": [0, 0], "pixelsPerUnit": 50})", false, false, {0, 0}, {4, 2}, {0, 0}},
        {R"({"pivot": [0.25, 1]})", false, false, {-0.5f, -1}, {1.5f, 0}, {0, 0}},
        {R"({"pivot": [0.25, 1]})", true, false, {-1.5f, -1}, {0.5f, 0}, {1, 0}},
        {R"({"pivot": [0.25, 1]})", false, true, {-0.5f, 0}, {1.5f, 1}, {0, 1}},
    };
    int number = 0;
    for (const Case& each : cases) {
        // A new name for each case keeps one case's sidecar from reaching the next.
        const std::string name = "Sprites/flag" + std::to_string(++number);
        addResource(name + ".png", engine::Bitmap(200, 100).toPng());
        if (*each.sidecar)
            addResource(name + ".sprite.json", each.sidecar);
        SpriteRenderer& renderer = show(R"({"sprite": ")" + name + R"(", "color": "#00ff0080"})");
        renderer.flipX = each.flipX;
        renderer.flipY = each.flipY;
        renderer.node().setPosition({10, 0, 0});

        const auto drawn = renderer.geometry(eye);
        ASSERT_NE(drawn.mesh, nullptr) << name;
        const auto& mesh = *drawn.mesh;
        ASSERT_EQ(mesh.positions.size(), 4u);
        EXPECT_EQ(Vec2(mesh.positions[0]), each.min) << name;
        EXPECT_EQ(Vec2(mesh.positions[2]), each.max) << name;
        EXPECT_EQ(mesh.uvs[0], each.uvAtMin) << name;
        EXPECT_EQ(mesh.colors[0], (engine::Pixel{0, 255, 0, 128}));
        EXPECT_EQ(drawn.toWorld[3], glm::vec4(10, 0, 0, 1));
        EXPECT_EQ(drawn.mainTexture, renderer.sprite->texture.get());
        // Bounds are in world space: the third case has its middle at x = 10 + (-0.5 + 1.5) / 2 =
        // 10.5 and y = -0.5.
        EXPECT_EQ(renderer.bounds().center,
                  Vec3(10 + (each.min.x + each.max.x) / 2, (each.min.y + each.max.y) / 2, 0));
    }
}

TEST_F(SpriteRendererTest, ItsFaceLooksTowardsNegativeZAndAMirroredNodeSaysSo) {
    SpriteRenderer& renderer = show(R"({"sprite": "Sprites/flag"})");
    const auto drawn = renderer.geometry(eye);
    const auto& p = drawn.mesh->positions;
    const auto& i = drawn.mesh->indices;
    // The winding of the first triangle decides which way it faces, so swapping two indices would
    // turn the sign.
    EXPECT_LT(glm::cross(p[i[1]] - p[i[0]], p[i[2]] - p[i[0]]).z, 0);
    EXPECT_FALSE(drawn.mirrored);
    renderer.node().setLocalScale({-1, 1, 1});
    EXPECT_TRUE(renderer.geometry(eye).mirrored);
}

TEST_F(SpriteRendererTest, WithoutASpriteNothingIsDrawn) {
    EXPECT_EQ(show("{}").geometry(eye).mesh, nullptr);
}

TEST_F(SpriteRendererTest, ABorderOrScaleThatCannotBeIsOneErrorNamingTheFile) {
    // In the first border 150 + 60 = 210 exceeds the picture's width of 200; the last text is JSON
    // that breaks off.
    for (const char* sidecar : {R"({"border": [150, 0, 60, 0]})", R"({"pixelsPerUnit": 0})",
                                R"({"border": [-1, 0, 0, 0]})", R"({"pivot": "middle"})", "{"}) {
        addResource("Sprites/bad.png", engine::Bitmap(200, 100).toPng());
        addResource("Sprites/bad.sprite.json", sidecar);
        EXPECT_EQ(engine::resources().load<engine::Sprite>("Sprites/bad"), nullptr) << sidecar;
        const std::vector<std::string> errors = log.takeErrors();
        ASSERT_EQ(errors.size(), 1u) << sidecar;
        EXPECT_THAT(errors.front(), testing::HasSubstr("Sprites/bad.sprite.json")) << sidecar;
        // The next load uses the same name with another sidecar, so what is held under that name
        // has to go first.
        engine::resources().releaseUnused();
    }
    addResource("Sprites/bad.sprite.json", R"({"border": [40, 10, 60, 20]})");
    const auto sliced = engine::resources().load<engine::Sprite>("Sprites/bad");
    ASSERT_NE(sliced, nullptr);
    EXPECT_EQ(sliced->border, engine::Vec4(40, 10, 60, 20));
    EXPECT_EQ(sliced->size(), Vec2(200, 100));
}

} // namespace
