/*
 * Checks how RectTransform turns anchors, pivot, anchored position and size into a place on the
 * screen, and back again when the node or one corner is moved. Values set on a transform are in
 * reference units, while onScreen gives pixels, half as many on the 540 x 960 window and the same
 * number on 1080 x 2340. A changed window size takes hold when the next frame runs.
 */
#include "ui_stage.h"

#include <fmt/format.h>

using namespace engine;

namespace {

class LayoutTest : public support::UiStage {};

constexpr std::string_view panels = R"([
    {"name": "corner", "components": {"RectTransform":
        {"anchors": "TopLeft", "pivot": [0, 1], "anchoredPosition": [100, -100], "sizeDelta": [300, 150]}}},
    {"name": "panel", "components": {"RectTransform":
        {"anchors": "Fill", "anchoredPosition": [-10, -10], "sizeDelta": [-60, -80]}},
     "children": [{"name": "badge", "components": {"RectTransform":
        {"anchors": "Bottom", "pivot": [0.5, 0], "anchoredPosition": [0, 40], "sizeDelta": [200, 100]}}}]}
])";

struct Case {
    IVec2 window;
    std::string path;
    Rect expected; ///< Pixels.
};

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsFollowTheScreenUnderTheScaler) {
    Node& ui = canvas(panels);
    // 540 x 960 scales the reference by a half; 1080 x 2340 keeps its width and shows more above and below.
    const std::vector<Case> cases{
        {{540, 960}, "corner", {{50, 835}, {200, 910}}},
        {{540, 960}, "panel", {{10, 15}, {520, 935}}},
        {{540, 960}, "panel/badge", {{215, 35}, {315, 85}}},
        {{1080, 2340}, "corner", {{100, 2090}, {400, 2240}}},
        {{1080, 2340}, "panel", {{20, 30}, {1040, 2290}}},
        {{1080, 2340}, "panel/badge", {{430, 70}, {630, 170}}},
    };
    for (const Case& each : cases) {
        host.device.windowSize = each.window;
        runFrames(1);
        const Rect found = onScreen(*ui.find(each.path));
        SCOPED_TRACE(fmt::format("{} at {}x{}", each.path, each.window.x, each.window.y));
        EXPECT_NEAR(found.min.x, each.expected.min.x, 0.01f);
        EXPECT_NEAR(found.min.y, each.expected.min.y, 0.01f);
        EXPECT_NEAR(found.max.x, each.expected.max.x, 0.01f);
        EXPECT_NEAR(found.max.y, each.expected.max.y, 0.01f);
    }
    const RectTransform& panel = ui.find("panel")->require<RectTransform>();
    // With the pivot in the middle, the lower left offset is the position less half the size: -10
    // + 30 = 20 and -10 + 40 = 30. The upper right is -10 - 30 = -40 and -10 - 40 = -50. Neither
    // depends on the window.
    EXPECT_EQ(panel.offsetMin(), Vec2(20, 30));
    EXPECT_EQ(panel.offsetMax(), Vec2(-40, -50));
}

TEST_F(LayoutTest, MovingTheNodeMovesTheAnchoredPositionAndTheOtherWayRound) {
    Node& ui = canvas(panels);
    Node& corner = *ui.find("corner");
    RectTransform& rect = corner.require<RectTransform>();

    corner.setLocalPosition(corner.localPosition() + Vec3(30, -20, 0));
    EXPECT_EQ(rect.anchoredPosition(), Vec2(130, -120));

    rect.setAnchoredPosition({0, 0});
    // The pivot is the top left corner, so the top touches y 960 and the lower edge is 75 pixels
    // down. No frame has run since the change: it shows at once.
    EXPECT_EQ(onScreen(corner).min, Vec2(0, 885));

    // The moved place is kept as the screen changes: it is relative to the anchors.
    corner.setLocalPosition(corner.localPosition() + Vec3(40, 0, 0));
    host.device.windowSize = {1080, 2340};
    runFrames(1);
    // 40 units are now 40 pixels, and the lower edge is at 2340 - 150 = 2190.
    EXPECT_EQ(onScreen(corner).min, Vec2(40, 2190));
}

TEST_F(LayoutTest, SettingOneCornerLeavesTheOtherAlone) {
    Node& ui = canvas(panels);
    RectTransform& rect = ui.find("corner")->require<RectTransform>();
    const Vec2 upperRight = rect.offsetMax();
    rect.setOffsetMin(rect.offsetMin() - Vec2(50, 10));
    EXPECT_EQ(rect.offsetMax(), upperRight);
    // The lower left went 50 left and 10 down, so 300 x 150 grew to 350 x 160.
    EXPECT_EQ(rect.rect().size(), Vec2(350, 160));
}

TEST_F(LayoutTest, UnknownAnchorsAreAnErrorThatNamesThem) {
    EXPECT_THROW(build(R"({"name": "ui", "components": {"RectTransform": {"anchors": "Middle"}}})"),
                 std::runtime_error);
    const std::vector<std::string> errors = log.takeErrors();
    // Stops the test here unless there is exactly one error, as the next line reads the first.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("\"Middle\" names no anchors"));
}

} // namespace
