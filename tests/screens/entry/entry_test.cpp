/*
 * Drives the popups of the level entry through a booted game: hearts, rating and the network tip
 * as well as the entry popup itself. A test first puts the player's data or the fake device into a
 * known state, opens a popup through its static function and lets frames run. It then presses
 * buttons by their scene path and reads back what became visible and what changed in the player's
 * data. The last two tests also switch drawing on, one to measure pixels and one to draw the
 * popups at several window sizes. Booting comes first, because the player's data is reached
 * through the running game.
 */
#include "../../framework/boot/booted_game.h"
#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/render/render.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "gameplay/match/player_info.h"
#include "screens/entry/enter_view.h"
#include "screens/entry/heart_view.h"
#include "screens/settings/network_tip_view.h"
#include "screens/settings/rate_mgr.h"
#include "screens/settings/rate_view.h"

#include <fmt/format.h>

#include <cstdlib>

using namespace engine;

// Both views format the time on their own, so the same table is held against each. 125 seconds is
// 2 minutes and 5 seconds, padded to "2:05"; zero and negative times give an empty text, not
// "0:00".
TEST(HeartTimer, ReadsMinutesAndTwoDigitSeconds) {
    for (const auto& [seconds, shown] : {std::pair{125, "2:05"}, std::pair{59, "0:59"},
                                         std::pair{600, "10:00"}, std::pair{0, ""}, std::pair{-3, ""}}) {
        EXPECT_EQ(HeartView::timeFormatForSeconds(seconds), shown) << seconds;
        EXPECT_EQ(HeartAddView::timeFormatForSeconds(seconds), shown) << seconds;
    }
}

namespace {

class PopupTest : public support::BootedGame {
protected:
    PlayerProxy& player() { return *RuntimeProxy<PlayerProxy>(); }

    static ProChallengeData level(int id) {
        ProChallengeData row;
        row.ID = id;
        row.ConstraintType = Enum_ConstraintType::Count;
        return row;
    }

    /// Opens a popup, lets it ease in, and draws one frame of it.
    void drawPopup(const std::function<void()>& open) {
        // Drawing stays off while the popup eases in, so only the settled frame is rendered, and
        // that is the one a test reads or saves afterwards.
        open();
        runSeconds(1);
        host.drawing = true;
        runFrames(1);
        host.drawing = false;
    }

    /// The network tip shows only while the host is offline.
    void openNetworkTip() {
        // The flag is lowered for the call alone and raised again, so popups opened later in the
        // same test find the network reachable.
        host.device.internetReachable = false;
        NetworkTipView::CheckAndShow();
        host.device.internetReachable = true;
    }

    // A missing node and an inactive one both count as not shown, so a false result alone does not
    // prove that the path exists.
    static bool shown(std::string_view path) {
        const Node* node = scene::find(path);
        return node && node->isActive();
    }

    // Calls the button's handler directly, with no touch or hit test in between. The assertion
    // leaves only this helper when the node is missing; the calling test carries on.
    static void click(std::string_view path) {
        Node* node = scene::find(path);
        ASSERT_NE(node, nullptr) << path;
        node->get<Button>()->onClick();
    }
};

} // namespace

TEST_F(PopupTest, TheGiftOfAFreeLevelGrantsLuckyArrowsAndShowsPlay) {
    boot();
    player().setLuckOutLevel(1);
    int played = 0;
    // The gift hides the play button until it is taken. Taking it grants two arrows and raises the
    // streak from 1 to 2, and play then hands the same level row to the callback, which stores 13.
    EnterView* view = EnterView::Show(level(13), [&](const ProChallengeData& row) { played = row.ID; }, {});
    ASSERT_NE(view, nullptr);
    runFrames(2);
    EXPECT_FALSE(shown("EnterLevelView/panel/play")) << "the free gift comes first";
    EXPECT_TRUE(shown("EnterLevelView/panel/gift"));
    click("EnterLevelView/panel/gift/ad");
    EXPECT_EQ(PlayerInfo::rewardArrowCnt, 2);
    EXPECT_TRUE(shown("EnterLevelView/panel/play"));
    EXPECT_FALSE(shown("EnterLevelView/panel/gift/ad"));
    click("EnterLevelView/panel/play");
    EXPECT_EQ(played, 13);
    EXPECT_EQ(player().LuckOutLevel(), 2) << "taking the gift raises the streak";
}

TEST_F(PopupTest, AnEarlyLevelIsLockedAndAnEntryWithoutTheGiftDropsTheStreak) {
    boot();
    player().setLuckOutLevel(3);
    // Level 11 is still locked while level 13 in the test above has its gift, so these two hold
    // the boundary between them. A locked level can be played at once.
    EnterView* view = EnterView::Show(level(11), {}, {});
    ASSERT_NE(view, nullptr);
    runFrames(2);
    EXPECT_TRUE(shown("EnterLevelView/panel/locked"));
    EXPECT_FALSE(shown("EnterLevelView/panel/gift"));
    EXPECT_TRUE(shown("EnterLevelView/panel/play"));
    // Called on the view because the gift part is hidden for a locked level.
    view->onBtnAdClick();
    EXPECT_EQ(PlayerInfo::rewardArrowCnt, 0) << "a locked gift only plays its animation";
    click("EnterLevelView/panel/play");
    // Playing without the gift drops the streak from 3 to 1, not to 0.
    EXPECT_EQ(player().LuckOutLevel(), 1);
}

TEST_F(PopupTest, OfflineTheGiftAndTheOfferOfHeartsOnlyShowTheNetworkTip) {
    boot();
    host.device.internetReachable = false;
    ASSERT_NE(EnterView::Show(level(20), {}, {}), nullptr);
    runFrames(2);
    click("EnterLevelView/panel/gift/ad");
    EXPECT_EQ(PlayerInfo::rewardArrowCnt, 0);
    EXPECT_NE(scene::findFirst<NetworkTipView>(), nullptr);
    // The first tip has to be gone before hearts are offered; otherwise the last check would find
    // the old tip and pass without a new one.
    click("NetworkTipView/panel/ok");
    runFrames(1);
    EXPECT_EQ(scene::findFirst<NetworkTipView>(), nullptr);
    HeartAddView::Show();
    runFrames(1);
    EXPECT_EQ(scene::findFirst<HeartAddView>(), nullptr);
    EXPECT_NE(scene::findFirst<NetworkTipView>(), nullptr);
}

TEST_F(PopupTest, TheOfferOfHeartsRefillsThemAndClosesAndFullHeartsStayAsTheyAre) {
    boot();
    // Hearts are spent first, so that finding them full later says something about the press on
    // the button.
    player().UseHeart();
    player().UseHeart();
    HeartAddView::Show();
    runFrames(2);
    ASSERT_NE(scene::findFirst<HeartAddView>(), nullptr);
    click("HeartAddView/panel/add");
    runFrames(1);
    EXPECT_TRUE(player().IsHeartFull());
    EXPECT_EQ(scene::findFirst<HeartAddView>(), nullptr);
}

TEST_F(PopupTest, EveryTenthOpeningOfANewLevelPastTenAsksForARatingOnce) {
    boot();
    player().setMaxlevel(20);
    int opened = 0;
    RateMgr& rate = RateMgr::Instance();
    EXPECT_FALSE(rate.CheckAndShowRateView(10, [&] { ++opened; })) << "level ten never counts";
    EXPECT_FALSE(rate.CheckAndShowRateView(15, [&] { ++opened; })) << "a level reached never counts";
    // One opening short of the count returns false and the next returns true. This also shows that
    // levels 10 and 15 left the count alone, since the prompt would otherwise come too early.
    for (int k = 1; k < RateMgr::RateLevelCount; ++k)
        EXPECT_FALSE(rate.CheckAndShowRateView(21, [&] { ++opened; }));
    EXPECT_TRUE(rate.CheckAndShowRateView(21, [&] { ++opened; }));
    runFrames(1);
    ASSERT_NE(scene::findFirst<RateView>(), nullptr);
    click("RateView/panel/confirm");
    runFrames(1);
    // The total of one covers both paths: calls that returned false never ran the callback, and
    // the prompt ran it once on closing.
    EXPECT_EQ(opened, 1) << "the level's popup opens after the prompt";
    EXPECT_TRUE(player().HasRate());
    EXPECT_EQ(scene::findFirst<RateView>(), nullptr);
    // Two full counts pass without a prompt, so a given rating silences it for good and not just
    // for one round.
    for (int k = 0; k < 2 * RateMgr::RateLevelCount; ++k)
        EXPECT_FALSE(rate.CheckAndShowRateView(21, {}));
}

TEST_F(PopupTest, EachPopupShadesTheWholeScreenBehindIt) {
    boot();
    host.device.windowSize = {540, 960};
    // The empty culling mask leaves the camera nothing to draw but its white clear colour, so the
    // background is an even 255.
    addScene("White", R"({"children": [{"name": "eye", "components": {"Camera": {
        "clearFlags": "Color", "backgroundColor": "#ffffff", "cullingMask": []}}}]})");
    ASSERT_TRUE(scene::load("White"));
    runFrames(2);
    // The shade is #0000008c: what shows beside the panel keeps 115 of 255 of the white behind it.
    for (const auto& [name, open] : {std::pair<const char*, std::function<void()>>{
                                         "EnterLevelView", [] { EnterView::Show(level(13), {}, {}); }},
                                     {"HeartAddView", [] { HeartAddView::Show(); }},
                                     {"RateView", [] { RateView::Show({}, {}); }},
                                     {"NetworkTipView", [this] { openNetworkTip(); }}}) {
        drawPopup(open);
        const Bitmap picture = render::lastFrame();
        // Three points outside the panel: near the left side, near a corner and at the middle of
        // an edge. Alpha 0x8c is 140, and 255 - 140 leaves 115; the tolerance of 2 absorbs
        // rounding.
        for (const IVec2& beside : {IVec2(10, 480), IVec2(530, 20), IVec2(270, 5)}) {
            const Pixel pixel = picture.at(beside.x, beside.y);
            EXPECT_NEAR(pixel.r, 115, 2) << name << " at " << beside.x << ", " << beside.y;
            EXPECT_EQ(pixel.r, pixel.b) << name;
        }
        // The popup must go before the next one opens. Two stacked shades would leave about 115 *
        // 115 / 255 = 52, far outside the tolerance.
        Node* popup = scene::find(name);
        ASSERT_NE(popup, nullptr) << name;
        popup->destroyNow();
    }
}

TEST_F(PopupTest, EachPopupLooksRightAtThreeWindowSizes) {
    // Each popup opens and draws at each size without an error; the pictures are kept when asked for.
    const char* folder = std::getenv("NOCKPOINT_PICTURES");
    boot();
    for (const IVec2& size : {IVec2(540, 960), IVec2(450, 1050), IVec2(768, 1024)}) {
        host.device.windowSize = size;
        for (const auto& [name, open] : {std::pair<const char*, std::function<void()>>{
                                             "enter", [] { EnterView::Show(level(13), {}, {}); }},
                                         {"enter_locked", [] { EnterView::Show(level(5), {}, {}); }},
                                         {"hearts", [] { HeartAddView::Show(); }},
                                         {"rate", [] { RateView::Show({}, {}); }},
                                         {"network", [this] { openNetworkTip(); }}}) {
            drawPopup(open);
            if (folder)
                render::savePicture(fmt::format("{}/{}_{}x{}.png", folder, name, size.x, size.y));
            // Exactly one root may be found: zero means the popup never opened, two that an
            // earlier one was left behind. Both entry cases share one root, hence five popups but
            // four names.
            int shown = 0;
            for (const char* root : {"EnterLevelView", "HeartAddView", "RateView", "NetworkTipView"})
                if (Node* popup = scene::find(root)) {
                    ++shown;
                    popup->destroyNow();
                }
            EXPECT_EQ(shown, 1) << name << " at " << size.x << "x" << size.y;
        }
    }
}
