/*
 * Draws small interfaces, written as JSON, and reads back the pixels; a few checks ask the canvas
 * or the draw statistics instead. A test builds its tree with canvas(), text() or build(), calls
 * drawn() for a picture, and compares single pixels or the rows and columns that are lit. The
 * usual window is 540 x 960 pixels for 1080 x 1920 units, so lengths in units are halved in the
 * picture. Pixel rows are counted from the bottom, and the background is black. Tests that draw
 * several trees destroy each one before the next, or its pixels would count again.
 */
#include "ui_stage.h"

#include "engine/render/render.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

#include <fmt/format.h>

using namespace engine;

namespace {

class DrawingTest : public support::UiStage {
protected:
    // Reads the red channel alone, which is enough for white or grey shapes on black.
    static int brightness(const Bitmap& picture, int x, int y) { return picture.at(x, y).r; }

    /// The columns, or rows, in which some pixel of the area is lit.
    static std::vector<int> litLines(const Bitmap& picture, bool columns) {
        std::vector<int> lit;
        const int count = columns ? picture.width : picture.height;
        const int across = columns ? picture.height : picture.width;
        for (int line = 0; line < count; ++line)
            for (int at = 0; at < across; ++at)
                if (brightness(picture, columns ? line : at, columns ? at : line) > 128) {
                    lit.push_back(line);
                    // One lit pixel is enough, and leaving here lists each line once. The lines
                    // come out in rising order, which bands() relies on.
                    break;
                }
        return lit;
    }

    /// Runs of consecutive lines.
    static int bands(const std::vector<int>& lines) {
        int count = 0;
        for (std::size_t index = 0; index < lines.size(); ++index)
            if (index == 0 || lines[index] != lines[index - 1] + 1)
                ++count;
        return count;
    }

    // "fields" is the whole JSON object of the Text component, with its own braces. The doubled
    // braces below are single ones once formatted. The node returned is a child of the canvas, so
    // callers remove everything through its parent().
    Node& text(std::string_view fields, Vec2 size = {1000, 400}) {
        return *canvas(fmt::format(R"([{{"name": "words", "components": {{
            "RectTransform": {{"sizeDelta": [{}, {}]}}, "Text": {}}}}}])",
                                   size.x, size.y, fields))
                    .find("words");
    }
};

TEST_F(DrawingTest, ASlicedImageKeepsItsCornersAsDrawnAndStretchesItsMiddle) {
    // Red corners, green edges and a blue middle, each border four pixels wide.
    Bitmap picture(16, 16, Pixel{0, 0, 255, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool edgeX = x < 4 || x >= 12;
            const bool edgeY = y < 4 || y >= 12;
            if (edgeX && edgeY)
                picture.at(x, y) = {255, 0, 0, 255};
            else if (edgeX || edgeY)
                picture.at(x, y) = {0, 255, 0, 255};
        }
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(picture));
    // In pixels of the picture. The panel's borderScale of 5 makes each border 20 units, which is
    // 10 pixels of the window.
    sprite->border = {4, 4, 4, 4};
    Node& ui = canvas(R"([{"name": "panel", "components": {
        "RectTransform": {"anchors": "BottomLeft", "pivot": [0, 0], "sizeDelta": [400, 200]},
        "Image": {"borderScale": 5}}}])");
    ui.find("panel")->require<Image>().sprite = sprite;

    // The borders are 20 units, 10 pixels, whatever the size of the panel (200 x 100 pixels).
    const Bitmap frame = drawn();
    EXPECT_EQ(at(frame, 3, 3), "#ff0000");
    EXPECT_EQ(at(frame, 196, 96), "#ff0000");
    // Tells slicing from plain stretching: stretched whole, the red corner would be 50 x 25 pixels
    // and this point would be red.
    EXPECT_EQ(at(frame, 40, 3), "#00ff00");
    EXPECT_EQ(at(frame, 3, 50), "#00ff00");
    EXPECT_EQ(at(frame, 100, 50), "#0000ff");
    EXPECT_EQ(at(frame, 205, 50), "#000000");
}

TEST_F(DrawingTest, AScrollListShowsNothingOutsideItsMask) {
    Node& ui = canvas(R"([{"name": "list", "components": {
            "RectTransform": {"sizeDelta": [600, 400]}, "RectMask": {}, "ScrollView": {"content": "content"}},
        "children": [{"name": "content", "components": {
                "RectTransform": {"anchors": "TopStretch", "pivot": [0.5, 1], "sizeDelta": [0, 3000]}},
            "children": [
                {"name": "red", "components": {"RectTransform": {"anchors": "Top", "pivot": [0.5, 1],
                    "anchoredPosition": [0, -1000], "sizeDelta": [500, 1000]}, "Image": {"color": "#ff0000"}}},
                {"name": "overhang", "components": {"RectTransform": {"anchors": "Top", "pivot": [0.5, 1],
                    "anchoredPosition": [0, -1400], "sizeDelta": [900, 40]}, "Image": {"color": "#00ff00"}}}]}]}])");
    // Halfway through the 2600 units by which the content exceeds the window, so the window shows
    // the content from 1300 to 1700 units below its top. The red block, from 1000 to 2000, covers
    // it entirely.
    ui.find("list")->require<ScrollView>().setNormalizedPosition({0, 0.5f});

    // The window is 300 x 200 pixels round the middle of the screen, from y 380 to 580.
    const Bitmap frame = drawn();
    EXPECT_EQ(at(frame, 270, 480), "#ff0000");
    EXPECT_EQ(at(frame, 270, 575), "#ff0000");
    // The red block reaches 150 pixels beyond the window above and below, so only the mask keeps
    // this point and the next one black.
    EXPECT_EQ(at(frame, 270, 590), "#000000");
    EXPECT_EQ(at(frame, 270, 370), "#000000");
    // The green bar, from y 510 to 530, is wider than the window, and cut at its sides.
    const int bar = 520;
    // The bar is 450 pixels wide, x from 45 to 495, and the window runs from 120 to 420. The
    // points at 110 and 430 lie on the bar but outside the window.
    EXPECT_EQ(at(frame, 150, bar), "#00ff00");
    EXPECT_EQ(at(frame, 110, bar), "#000000");
    EXPECT_EQ(at(frame, 430, bar), "#000000");
}

TEST_F(DrawingTest, GroupAlphaFadesAllBelowItTogether) {
    canvas(R"([{"name": "group", "components": {"RectTransform": {"sizeDelta": [1080, 1920]},
                                                "CanvasGroup": {"alpha": 0.5}},
                "children": [
                    {"name": "whole", "components": {"RectTransform": {"anchoredPosition": [-200, 0],
                        "sizeDelta": [200, 200]}, "Image": {}}},
                    {"name": "half", "components": {"RectTransform": {"anchoredPosition": [200, 0],
                        "sizeDelta": [200, 200]}, "Image": {"color": [1, 1, 1, 0.5]}}}]}])");
    const Bitmap frame = drawn();
    // White at half alpha over black gives about 128. The second image has an alpha of 0.5 of its
    // own, and the two multiply to a quarter, about 64.
    EXPECT_NEAR(brightness(frame, 170, 480), 128, 3);
    EXPECT_NEAR(brightness(frame, 370, 480), 64, 3);
}

TEST_F(DrawingTest, ACanvasWithinAnotherIsFadedAndClippedByWhatStandsAboveIt) {
    // The mask is 200 x 200 pixels round the middle, x from 170 to 370; the bar is twice as wide.
    Node& ui = canvas(R"([{"name": "group", "components": {"RectTransform": {"sizeDelta": [400, 400]},
                                                "CanvasGroup": {"alpha": 0.5}, "RectMask": {}},
                "children": [{"name": "inner", "components": {"Canvas": {"sortOrder": 1}},
                    "children": [{"name": "bar", "components": {"RectTransform": {"sizeDelta": [800, 200]},
                                                                "Image": {"raycastTarget": true}}}]}]}])");
    const Bitmap frame = drawn();
    EXPECT_NEAR(brightness(frame, 270, 480), 128, 3);
    // The bar spans x from 70 to 470, so this point would be lit if the inner canvas ignored the
    // mask above it.
    EXPECT_EQ(at(frame, 120, 480), "#000000");

    const Canvas& inner = ui.find("group/inner")->require<Canvas>();
    // The same two points again: what the mask hides from the eye, it must also hide from the
    // pointer.
    EXPECT_EQ(inner.raycast({270, 480}).size(), 1u);
    EXPECT_TRUE(inner.raycast({120, 480}).empty()) << "nor is it hit outside the mask";
}

TEST_F(DrawingTest, TextIsAlignedWithinItsRectangle) {
    // The rectangle is 500 x 200 pixels round the middle: x from 20 to 520.
    struct Case {
        std::string alignment;
        // A limit of 999 here, or of 0 in the next field, always holds and stands for no demand on
        // that side.
        int firstColumnAtMost;
        int lastColumnAtLeast;
    };
    for (const Case& each : std::vector<Case>{{"Left", 30, 0}, {"Right", 999, 505}, {"Center", 999, 0}}) {
        SCOPED_TRACE(each.alignment);
        Node& words =
            text(fmt::format(R"({{"text": "MM", "fontSize": 120, "alignment": "{}"}})", each.alignment));
        const std::vector<int> columns = litLines(drawn(), true);
        ASSERT_FALSE(columns.empty());
        EXPECT_GE(columns.front(), 20);
        EXPECT_LE(columns.front(), each.firstColumnAtMost);
        EXPECT_LE(columns.back(), 520);
        EXPECT_GE(columns.back(), each.lastColumnAtLeast);
        if (each.alignment == "Center") {
            // The two letters are alike, so the middle between the outermost lit columns is the
            // middle of the text.
            EXPECT_NEAR((columns.front() + columns.back()) / 2.0, 270, 3);
        }
        words.parent()->destroyNow();
    }
}

TEST_F(DrawingTest, TextWrapsAtBlanksOnlyWhenAsked) {
    // The fields without their braces, so that each use below can add its own setting before
    // closing the object.
    const std::string words = R"("text": "shoot the apple off the head", "fontSize": 80)";
    Node& wrapped = text(fmt::format(R"({{{}, "wrap": true}})", words), {500, 1000});
    const Bitmap shown = drawn();
    // Each line of text is a band of lit rows, parted from the next by dark rows.
    EXPECT_EQ(bands(litLines(shown, false)), 3);
    // The rectangle is 250 pixels wide round the middle, x from 145 to 395.
    EXPECT_LE(litLines(shown, true).back(), 395);
    wrapped.parent()->destroyNow();

    text(fmt::format(R"({{{}}})", words), {500, 1000});
    EXPECT_EQ(bands(litLines(drawn(), false)), 1);
}

TEST_F(DrawingTest, TextTakesTheRoomBeforeItIsDrawnThatItTakesOnceDrawn) {
    // Games lay out by the size of a text before any frame is drawn, and tools never draw. The world's own
    // camera comes first, before the stage adds one.
    struct Case {
        const char* name;
        const char* json;
    };
    // Put in place of the % in each case. A plain replacement spares the JSON of the cases the
    // doubled braces that fmt would need.
    const std::string words = R"({"name": "words", "components": {"RectTransform": {"anchors": "Fill"},
                                     "Text": {"text": "Bullseye at thirty metres", "fontSize": 40}}})";
    const Case cases[] = {
        {"world", R"({"children": [{"name": "eye", "tag": "MainCamera", "position": [0, 0, -10],
                                     "components": {"Camera": {}}},
                                    {"name": "sign", "scale": 0.01, "components": {"Canvas": {"mode": "World"},
                                     "RectTransform": {"sizeDelta": [800, 200]}}, "children": [%]}]})"},
        {"overlay", R"({"components": {"Canvas": {}, "CanvasScaler": {},
                         "RectTransform": {"sizeDelta": [1080, 1920]}}, "children": [%]})"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::string json = each.json;
        json.replace(json.find('%'), 1, words);
        Node& root = build(json);
        // Compared as a string_view, since == on two char pointers would compare addresses. The
        // canvas is a child of the root in the world case and the root itself in the other.
        Text& text =
            root.find(std::string_view(each.name) == "world" ? "sign/words" : "words")->require<Text>();
        // Must be asked before drawn(): the point is that the first frame does not change the
        // answer by more than 1%.
        const Vec2 before = text.textSize();
        drawn();
        const Vec2 after = text.textSize();
        EXPECT_NEAR(before.x, after.x, 0.01f * after.x);
        EXPECT_NEAR(before.y, after.y, 0.01f * after.y);
        root.destroyNow();
    }
}

TEST_F(DrawingTest, TextIsSharpAtEveryWindowSize) {
    for (const IVec2& window : {IVec2(540, 960), IVec2(1080, 1920)}) {
        SCOPED_TRACE(window.x);
        // Set before the text is built and drawn, so that the whole round runs at this size.
        host.device.windowSize = window;
        Node& words = text(R"({"text": "I", "fontSize": 300})");
        const Bitmap frame = drawn();
        // Across the stem of the I, half way up: edges of at most one grey pixel, and a solid middle.
        const int row = window.y / 2;
        int grey = 0;
        int solid = 0;
        for (int x = 0; x < frame.width; ++x) {
            const int value = brightness(frame, x, row);
            // A comparison adds 1 or 0. Values from 215 to 249 count neither as grey nor as solid.
            grey += value > 40 && value < 215;
            solid += value >= 250;
        }
        // One grey pixel for each edge of the stem, at both sizes: letters drawn small and then
        // enlarged would blur over more.
        EXPECT_LE(grey, 2);
        // The stem must grow with the window: at least 15 pixels at a width of 540 and 30 at 1080.
        EXPECT_GE(solid, 15 * window.x / 540);
        words.parent()->destroyNow();
    }
}

TEST_F(DrawingTest, AScreenOfButtonsIsAFewDrawCalls) {
    std::string buttons = "[";
    // Buttons 80 units tall stand 90 apart, with centres from -900 to 810, so all of them are on
    // the screen and none overlaps another.
    for (int index = 0; index < 20; ++index)
        buttons += fmt::format(R"({}{{"name": "b{}", "components": {{
            "RectTransform": {{"anchoredPosition": [0, {}], "sizeDelta": [600, 80]}},
            "Image": {{"color": "#3060c0"}}, "Button": {{}}}},
            "children": [{{"name": "label", "components": {{"RectTransform": {{"anchors": "Fill"}},
                "Text": {{"text": "Level {}", "fontSize": 48, "outline": 4}}}}}}]}})",
                               index ? "," : "", index, index * 90 - 900, index + 1);
    canvas(buttons + "]");
    // The statistics describe what was drawn, so a frame has to come first.
    drawn();
    // There are 20 images and 20 outlined labels; a call for each would make 40, so calls have to
    // be shared across buttons.
    EXPECT_LE(render::statistics().drawCalls, 3);
}

} // namespace
