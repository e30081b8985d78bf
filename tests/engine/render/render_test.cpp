/*
 * Draws small scenes through the Picture fixture and compares pixels with the colours that debug
 * lines, the floor pass, the quality levels and lightmaps should give. Where a test needs the
 * pixel of a world point, it projects the point with the camera and uses the result directly as
 * row or column, because picture rows run the same way as screen points.
 */
#include "picture.h"

#include "engine/render/environment.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/node.h"

#include <array>
#include <utility>

using namespace engine;

namespace {

class RenderTest : public support::Picture {};

TEST_F(RenderTest, ADebugLineShowsForItsTimeAndMayBeSeenThroughWhatIsBeforeIt) {
    // A square hides the upper half of the view; the lines run across it and across the open lower half.
    render::setQualityLevel(0);
    // The square spans y 0 to 4 at depth 5. Seen from the origin, a line at y 1 and depth 10
    // passes depth 5 at y 0.5, behind the square; one at y -1 passes at -0.5, below its edge.
    show(square(4), colored("Unlit/Color", colors::white), {0, 2, 5});
    const auto line = [](float y, bool depthTest) {
        render::debugLine({-3, y, 10}, {3, y, 10}, colors::red, 0.5f, depthTest);
    };
    line(-1, true);
    line(1, true);
    line(1.5f, false);
    const Bitmap shown = drawn();
    const auto rowOf = [&](float y) { return static_cast<int>(camera->worldToScreenPoint({0, y, 10}).y); };
    EXPECT_EQ(at(shown, middleX, rowOf(-1)), "#ff0000");
    EXPECT_EQ(at(shown, middleX, rowOf(1)), "#ffffff") << "the square hides it";
    EXPECT_EQ(at(shown, middleX, rowOf(1.5f)), "#ff0000") << "drawn over what is before it";

    runSeconds(0.6f);
    EXPECT_EQ(at(drawn(), middleX, rowOf(-1)), "#000000") << "its time is over";

    // Each drawn() runs a new frame, so the first check sees the line's one frame and the second
    // the frame after it.
    render::debugLine({-3, -1, 10}, {3, -1, 10}, colors::red);
    EXPECT_EQ(at(drawn(), middleX, rowOf(-1)), "#ff0000");
    EXPECT_EQ(at(drawn(), middleX, rowOf(-1)), "#000000") << "one of no time lasts one frame";
}

TEST_F(RenderTest, TheFloorPassFillsTheScreenWithTheAverageOfItsTwoTextures) {
    // Drawn over a frame of another colour, at every level, since smoothing changes the framebuffers.
    show(square(40), colored("Unlit/Color", colors::white), {0, 0, 5});
    for (int level = 0; level < static_cast<int>(render::qualityNames.size()); ++level) {
        SCOPED_TRACE(render::qualityNames[level]);
        render::setQualityLevel(level);
        ASSERT_EQ(at(drawn(), middleX, middleY), "#ffffff");
        render::drawFloor();
        render::finish();
        const Bitmap floor = render::lastFrame();
        ASSERT_EQ(floor.width, width);
        ASSERT_EQ(floor.height, height);
        constexpr std::array<std::pair<int, int>, 4> spots{
            {{0, 0}, {width - 1, height - 1}, {middleX, middleY}, {0, height - 1}}};
        for (const auto& [x, y] : spots)
            EXPECT_EQ(at(floor, x, y), "#64501e") << "the average, at " << x << ", " << y;
    }
}

TEST_F(RenderTest, OnlyTheHigherLevelsSmoothEdges) {
    // A square turned on its corner has slanted edges, which smoothing greys.
    show(square(4), colored("Unlit/Color", colors::white), {0, 0, 5}).node().setEulerAngles({0, 0, 45});
    for (int level = 0; level < static_cast<int>(render::qualityNames.size()); ++level) {
        SCOPED_TRACE(render::qualityNames[level]);
        render::setQualityLevel(level);
        EXPECT_EQ(render::qualityLevel(), level);
        const Bitmap shown = drawn();
        int grey = 0;
        // With a white square on black, an unsmoothed pixel is 0 or 255; red values from 21 to 234
        // count as grey.
        for (const Pixel& pixel : shown.pixels)
            grey += pixel.r > 20 && pixel.r < 235;
        if (level == 0)
            EXPECT_EQ(grey, 0);
        else
            EXPECT_GT(grey, 20);
    }
    render::setQualityLevel(99);
    EXPECT_EQ(render::qualityLevel(), 2) << "kept within the levels";
}

TEST_F(RenderTest, ALightmapLightsByItsPartThatTheRendererPicks) {
    // Lightmaps are stored halved: the left half of this one darkens to a quarter, the right half doubles.
    Bitmap light(2, 1, Pixel{64, 64, 64, 255});
    light.at(1, 0) = {255, 255, 255, 255};
    auto lightmap = std::make_shared<Texture>(light);
    lightmap->filter = Texture::Filter::Nearest;
    Node::create("sky").add<Environment>().lightmaps = {lightmap};
    auto mesh = square(4);
    mesh->lightmapUvs = mesh->uvs;
    MeshRenderer& renderer =
        show(mesh, colored("Scenery/Lightmapped", Color(0.5f, 0.5f, 0.5f, 1)), {0, 0, 5});
    renderer.lightmapIndex = 0;
    const auto columnOf = [&](float x) { return static_cast<int>(camera->worldToScreenPoint({x, 0, 5}).x); };

    const Bitmap whole = drawn();
    // The left texel holds 64 of 255, about 0.25. Doubled it is 0.5, and times the material's 0.5
    // it gives 0.25, or about 64. The right texel gives 1 * 2 * 0.5 = 1, hence 255.
    EXPECT_NEAR(whole.at(columnOf(-1), middleY).r, 64, 3);
    EXPECT_EQ(whole.at(columnOf(1), middleY).r, 255);

    // Scale comes first, then offset: column x -1 has u 0.25, which becomes 0.25 * 0.5 + 0.5 =
    // 0.625 and so falls in the bright texel.
    renderer.lightmapScaleOffset = {0.5f, 1, 0.5f, 0}; // Only the right half of the map.
    EXPECT_EQ(drawn().at(columnOf(-1), middleY).r, 255);
}

} // namespace
