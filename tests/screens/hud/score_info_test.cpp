/*
 * Tests the score bar with its copper, silver and gold marks. The fixture builds the panel from
 * JSON and keeps it with its component; a test calls init() to place the marks, then
 * showCurrentScore(), and lets time run because the bar grows gradually. Texts are checked apart
 * from widths, since a score above the top is written in full while the bar stops.
 */
#include "app/components.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "screens/hud/score_info.h"
#include "support/stage.h"

using namespace engine;

namespace {

class ScoreInfoTest : public support::Stage {
protected:
    ScoreInfoTest() {
        registerGameComponents();
        // A bar 220 wide leaves 200 to fill above its narrowest.
        panel = &build(R"({"name": "Score", "layer": "UI", "components": {"Canvas": {}, "ScoreInfo": {
            "topLowScore": "low", "bottomTopScore": "top", "curScore": "cur", "level": "level",
            "progress": "bar", "progress_highlight_1": "bar/h1", "progress_highlight_2": "bar/h2",
            "copper": "bar/copper", "silver": "bar/silver", "gold": "bar/gold",
            "sprLightStar": "UI/Icons/medal_gold"}},
          "children": [
            {"name": "low", "components": {"RectTransform": {}, "Text": {}}},
            {"name": "top", "components": {"RectTransform": {}, "Text": {}}},
            {"name": "cur", "components": {"RectTransform": {}, "Text": {}}},
            {"name": "level", "components": {"RectTransform": {}, "Text": {}}},
            {"name": "bar", "components": {"RectTransform": {"anchors": "Center", "sizeDelta": [220, 40]}, "Image": {}},
             "children": [
               {"name": "h1", "components": {"RectTransform": {"anchors": "Left", "pivot": [0, 0.5], "sizeDelta": [220, 40]}, "Image": {}}},
               {"name": "h2", "components": {"RectTransform": {"anchors": "Left", "pivot": [0, 0.5], "sizeDelta": [220, 40]}, "Image": {}}},
               {"name": "copper", "components": {"RectTransform": {"sizeDelta": [60, 60]}, "Image": {}}},
               {"name": "silver", "components": {"RectTransform": {"sizeDelta": [60, 60]}, "Image": {}}},
               {"name": "gold", "components": {"RectTransform": {"sizeDelta": [60, 60]}, "Image": {}}}]}]})");
        info = panel->get<ScoreInfo>();
    }

    float width(std::string_view path) { return panel->find(path)->get<RectTransform>()->sizeDelta().x; }
    float markX(std::string_view name) {
        return panel->find(std::string("bar/") + std::string(name))->localPosition().x;
    }
    // The marks are built without a sprite, so having one means that the widget has lit it.
    bool lit(std::string_view name) {
        return panel->find(std::string("bar/") + std::string(name))->get<Image>()->sprite != nullptr;
    }
    std::string text(std::string_view path) { return panel->find(path)->get<Text>()->text; }

    Node* panel = nullptr;
    ScoreInfo* info = nullptr;
};

TEST_F(ScoreInfoTest, MarksSitByTheirShareOfTheTopScoreAndLightWhenReached) {
    // The first two values are the labels, the next three the copper, silver and gold scores, the
    // last the level. A mark sits at its score's share of 200: copper at 60 / 100 * 200 = 120,
    // silver at 160, gold at 200. The empty bar keeps its narrowest width of 20.
    info->init(60, 100, 60, 80, 100, 7);
    EXPECT_EQ(text("low"), "60");
    EXPECT_EQ(text("top"), "100");
    EXPECT_EQ(text("level"), "7");
    EXPECT_EQ(text("cur"), "0");
    EXPECT_FLOAT_EQ(width("bar"), 20);
    EXPECT_FLOAT_EQ(width("bar/h2"), 20);
    EXPECT_FLOAT_EQ(markX("copper"), 120);
    EXPECT_FLOAT_EQ(markX("silver"), 160);
    EXPECT_FLOAT_EQ(markX("gold"), 200);

    // Below copper: the bar grows halfway to 50 of 200, and no mark lights.
    info->showCurrentScore(25);
    runSeconds(0.8f);
    EXPECT_FLOAT_EQ(width("bar"), 70);
    EXPECT_FALSE(lit("copper"));

    // Above the top: the text tells the truth, the bar stops at its end, and every mark lights and spins.
    info->showCurrentScore(130);
    EXPECT_EQ(text("cur"), "130");
    // Looks in the middle of the growth, to show that the bar moves over time and does not jump.
    // Its end is 20 + 200 = 220.
    runSeconds(0.25f);
    EXPECT_GT(width("bar"), 70);
    EXPECT_LT(width("bar"), 220);
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(width("bar"), 220);
    EXPECT_FLOAT_EQ(width("bar/h1"), 220);
    EXPECT_TRUE(lit("copper") && lit("silver") && lit("gold"));
    // Gives the spin time to finish; an angle left over here would keep the mark turned away.
    runSeconds(0.6f);
    // Whole turns, and at rest facing front again.
    EXPECT_NEAR(panel->find("bar/gold")->rotation().y, 0, 1e-3f);
}

TEST_F(ScoreInfoTest, ATopScoreOfZeroLeavesTheBarEmptyInsteadOfDividingByZero) {
    // A share of 0 / 0 would be NaN and fail these comparisons. The marks stay at 0 and the bar at
    // its narrowest 20, while the text still shows the score.
    info->init(0, 0, 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(markX("copper"), 0);
    EXPECT_FLOAT_EQ(markX("silver"), 0);
    info->showCurrentScore(40);
    runSeconds(0.8f);
    EXPECT_FLOAT_EQ(width("bar"), 20);
    EXPECT_EQ(text("cur"), "40");
}

} // namespace
