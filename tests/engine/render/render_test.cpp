#include "picture.h"

#include "engine/scene/node.h"

using namespace engine;

namespace {

class RenderTest : public support::Picture {};

TEST_F(RenderTest, ADebugLineShowsForItsTimeAndMayBeSeenThroughWhatIsBeforeIt) {
    // A square hides the upper half of the view; the lines run across it and across the open lower half.
    render::setQualityLevel(0);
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

    render::debugLine({-3, -1, 10}, {3, -1, 10}, colors::red);
    EXPECT_EQ(at(drawn(), middleX, rowOf(-1)), "#ff0000");
    EXPECT_EQ(at(drawn(), middleX, rowOf(-1)), "#000000") << "one of no time lasts one frame";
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

} // namespace
