/*
 * Tests the widgets shown during a match, on small node trees written as JSON instead of a booted
 * game. In that JSON a widget's fields hold the paths of the child nodes it works on, so the names
 * in both places must agree. A test calls the widget directly, lets time run and reads the texts,
 * sizes and active flags of those children. The round clock reports through a notification
 * instead, which a small listener counts.
 */
#include "app/components.h"
#include "engine/mvc/mediator.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/text.h"
#include "framework/boot/kiln_facade.h"
#include "gameplay/match/player_info.h"
#include "screens/hud/arrow_count_info.h"
#include "screens/hud/time_round_info.h"
#include "screens/hud/touch_tips_manager.h"
#include "screens/hud/ui_shoot_result.h"
#include "screens/hud/ui_wind_indicator.h"
#include "support/stage.h"

#include <cmath>

using namespace engine;

namespace {

/// Counts one notification.
class Ear final : public mvc::Mediator {
public:
    // The name is copied into a string because the list of interests hands out views of it, which
    // must stay valid as long as the listener does.
    Ear(std::string_view name, int& heard) : Mediator("Ear", nullptr), listened(name), heard(heard) {}
    std::vector<std::string_view> ListNotificationInterests() const override { return {listened}; }
    void HandleNotification(const mvc::Notification&) override { ++heard; }

private:
    std::string listened;
    int& heard;
};

class HudWidgetsTest : public support::Stage {
protected:
    // The component types must be registered before build() meets their names in the JSON.
    HudWidgetsTest() { registerGameComponents(); }

    /// A counter of arrows or lives, with its popup.
    Node& counter(std::string_view component) {
        // The two widgets differ only in the field that names their number, so the field is chosen
        // by component. The reward popup starts inactive, which lets a test see it being switched
        // on.
        return build(std::string(R"({"name": "Hud", "layer": "UI", "components": {"Canvas": {}, ")") +
                     std::string(component) + R"(": {)" +
                     (component == "ArrowCountInfo" ? R"("txtArrowNum": "num")" : R"("txtLifeNum": "num")") +
                     R"(, "rewardView": "reward"}}, "children": [
                        {"name": "num", "components": {"RectTransform": {}, "Text": {}}},
                        {"name": "reward", "active": false, "components": {"RectTransform": {}, "ArrowRewardView": {
                            "txtNum": "n"}}, "children": [{"name": "n", "components": {"RectTransform": {}, "Text": {}}}]}]})");
    }
    static std::string text(Node& root, std::string_view path) { return root.find(path)->get<Text>()->text; }
};

TEST_F(HudWidgetsTest, AddedArrowsPopUpAndTheCountFollowsWhenThePopupEnds) {
    Node& hud = counter("ArrowCountInfo");
    auto& arrows = *hud.get<ArrowCountInfo>();
    // The number shown is the total less the arrows used: 10 - 2 = 8. With the total at 13 the
    // popup shows the gain of 3 at once, while the number stays at 8 until the popup has ended and
    // then becomes 13 - 2 = 11.
    arrows.Init(2, 10, 0);
    EXPECT_EQ(text(hud, "num"), "8");
    EXPECT_FALSE(hud.find("reward")->isActiveSelf());

    arrows.showCurrentArrow(2, 13);
    EXPECT_EQ(text(hud, "reward/n"), "3");
    EXPECT_TRUE(hud.find("reward")->isActiveSelf());
    EXPECT_EQ(text(hud, "num"), "8");
    runSeconds(0.7f);
    EXPECT_EQ(text(hud, "num"), "11");
}

TEST_F(HudWidgetsTest, LivesShownNeverGoBelowZero) {
    Node& hud = counter("TimeRoundInfo");
    auto player = std::make_shared<PlayerInfo>();
    player->initedLife = 3;
    hud.get<TimeRoundInfo>()->Init(player);
    EXPECT_EQ(text(hud, "num"), "3");
    // curLife counts lives lost, not lives left: 3 - 5 would be -2, which is shown as 0.
    player->curLife = 5;
    hud.get<TimeRoundInfo>()->ShowLife();
    EXPECT_EQ(text(hud, "num"), "0");
}

TEST_F(HudWidgetsTest, TheRoundClockRunsFromInitAndCallsTimeUpOnlyForARoundWithAnInterval) {
    int timeUps = 0;
    KilnFacade::Instance().RegisterMediator(std::make_shared<Ear>("RoundTimeUp", timeUps));
    Node& hud = build(R"({"name": "Hud", "layer": "UI", "components": {"Canvas": {}, "TimeRoundInfo": {
        "txtTime": "time", "transTimeProgress": "bar"}}, "children": [
          {"name": "time", "components": {"RectTransform": {}, "Text": {}}},
          {"name": "bar", "components": {"RectTransform": {"anchors": "Left", "pivot": [0, 0.5], "sizeDelta": [400, 20]}}}]})");
    runFrames(1);
    auto player = std::make_shared<PlayerInfo>();
    // One interval per round, picked by curRound: ten seconds for the first and none for the
    // second.
    player->roundIntervals = {10, 0};
    player->startTime = time::now();
    auto& clock = *hud.get<TimeRoundInfo>();
    clock.Init(player);

    runSeconds(2.5f);
    // 7.5 seconds remain and are shown rounded down. The bar keeps the fraction: 400 * 7.5 / 10 =
    // 300, with some room for frame timing.
    EXPECT_EQ(text(hud, "time"), "7");
    EXPECT_NEAR(hud.find("bar")->get<RectTransform>()->sizeDelta().x, 300, 20);

    // Pausing holds back the update, not the time. 11.5 seconds have passed by the end of the
    // pause without a call, and the first frame after it finds the round over.
    clock.IsPause = true;
    runSeconds(9);
    EXPECT_EQ(timeUps, 0);
    clock.IsPause = false;
    runFrames(1);
    // At least one, as the notification may be sent again while the round stays over.
    EXPECT_GE(timeUps, 1);
    EXPECT_EQ(text(hud, "time"), "0");

    // The second round has no interval, so nothing counts down however long it lasts.
    timeUps = 0;
    player->curRound = 1;
    runSeconds(20);
    EXPECT_EQ(timeUps, 0);
}

TEST_F(HudWidgetsTest, TheWindIsShownToOneDecimalAndTheArrowPointsWithIt) {
    struct Case {
        Vec3 wind;
        const char* shown;
    };
    // The value is rounded, so 0.06 becomes 0.1, and it is a size without sign that also takes in
    // the vertical part: -0.3 along y reads 0.3.
    for (const Case& c :
         {Case{{0.06f, 0, 0}, "0.1"}, Case{{1.234f, 0, 0}, "1.2"}, Case{{0, -0.3f, 0}, "0.3"}})
        EXPECT_EQ(UIWind_Indicator::getWindNum(c.wind), c.shown) << c.wind.x;
    // Opposite winds lie half a turn apart, -270 and -90 degrees.
    EXPECT_FLOAT_EQ(UIWind_Indicator::indicatorAngle({1, 0, 0}), -270);
    EXPECT_FLOAT_EQ(UIWind_Indicator::indicatorAngle({-1, 0, 0}), -90);

    Node& hud = build(R"({"name": "Wind", "layer": "UI", "components": {"Canvas": {}, "UIWind_Indicator": {
        "txt_WindNum": "num", "img_Indicator": "indicator"}}, "children": [
          {"name": "num", "components": {"RectTransform": {}, "Text": {}}},
          {"name": "indicator", "components": {"RectTransform": {}, "Image": {}}}]})");
    auto& wind = *hud.get<UIWind_Indicator>();
    wind.OnInit();
    // A wind this weak hides the whole widget and sets the finished flag at once. A stronger one
    // clears the flag, which comes back within the two seconds while the widget stays visible.
    wind.showWindUI({0.005f, 0, 0});
    EXPECT_TRUE(wind.bIndicatorFinished);
    EXPECT_FALSE(hud.isActiveSelf());

    wind.showWindUI({0.5f, 0, 0});
    EXPECT_TRUE(hud.isActiveSelf());
    EXPECT_FALSE(wind.bIndicatorFinished);
    EXPECT_EQ(text(hud, "num"), "0.5");
    runSeconds(2);
    EXPECT_TRUE(wind.bIndicatorFinished);
    EXPECT_TRUE(hud.isActiveSelf());
}

TEST_F(HudWidgetsTest, TheBannerCallsBackAfterItsClipOnlyWhenItHasItsTexts) {
    Node& whole = build(R"({"name": "Banner", "layer": "UI", "components": {"Canvas": {}, "UIShootResult": {
        "txt_BM_Result": "score", "txt_Miss_Result": "miss", "goScore": "score"}}, "children": [
          {"name": "score", "components": {"RectTransform": {}, "Text": {}}},
          {"name": "miss", "components": {"RectTransform": {}, "Text": {}}}]})");
    // This banner has the component but none of its texts.
    Node& bare = build(R"({"name": "Bare", "components": {"UIShootResult": {}}})");
    int done = 0;
    auto count = [&done] { ++done; };

    whole.get<UIShootResult>()->showRingNum(9, count);
    // The tree has no animator whose clip could take longer, so two frames are enough for the
    // callback.
    runFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(text(whole, "score"), "9");
    EXPECT_FALSE(whole.find("miss")->isActiveSelf());
    // Three calls that must not call back: a ring of -1 on the full banner, and both kinds of
    // result on the bare one. The count stays at 1.
    whole.get<UIShootResult>()->showRingNum(-1, count);
    bare.get<UIShootResult>()->showMiss(count);
    bare.get<UIShootResult>()->showRingNum(5, count);
    runFrames(2);
    EXPECT_EQ(done, 1);
    whole.get<UIShootResult>()->showMiss(count);
    runFrames(2);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(whole.find("miss")->isActiveSelf());
}

TEST_F(HudWidgetsTest, TheTouchHintBlinksOnlyForTheUpperHalf) {
    Node& hud = build(R"({"name": "Hud", "layer": "UI", "components": {"Canvas": {}, "TouchTipsManager": {
        "touchTipsRect": "tips/pic"}}, "children": [
          {"name": "tips", "active": false, "components": {"RectTransform": {}}, "children": [
            {"name": "pic", "components": {"RectTransform": {}, "Image": {}}}]}]})");
    auto& tips = *hud.get<TouchTipsManager>();
    // Taken from the viewport, so the quarter and three-quarter points stay in their halves at
    // whatever size the host has. Heights count from the bottom.
    const float height = static_cast<float>(host.viewport().size.y);
    tips.tryShowTips({100, height * 0.25f});
    EXPECT_FALSE(hud.find("tips")->isActiveSelf());
    tips.tryShowTips({100, height * 0.75f});
    // The field names the picture, but it is the picture's parent that is switched on and off.
    EXPECT_TRUE(hud.find("tips")->isActiveSelf());
    runSeconds(1.2f);
    tips.interrupt();
    // The hint may take up to a second to disappear after the interruption.
    runSeconds(1);
    EXPECT_FALSE(hud.find("tips")->isActiveSelf());
}

} // namespace
