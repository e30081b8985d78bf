#include "app/components.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/scene/node.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/state/scene_name.h"
#include "gameplay/match/medal_scores.h"
#include "gameplay/match/player_info.h"
#include "gameplay/match/shoot_mediator.h"
#include "gameplay/match/shoot_view.h"
#include "replay/watch_match_exporter.h"
#include "screens/hud/arrow_count_info.h"
#include "screens/hud/pause_manager.h"
#include "screens/hud/score_info.h"
#include "screens/hud/time_round_info.h"
#include "screens/hud/touch_tips_manager.h"
#include "screens/hud/ui_shoot_result.h"
#include "screens/hud/ui_wind_indicator.h"

// The match flow sits below the screens and the recorder; here its hooks reach them.
namespace {

/// The widget of this kind in the match's heads-up display, shown or not.
template <class Widget>
Widget* widget(ShootView& view) {
    return view.node().getInChildren<Widget>(engine::Search::All);
}

/// Runs `show` on the widget, or lets the match go on at once when the display lacks it.
template <class Widget, class Show>
void orNext(ShootView& view, const MatchScreens::Next& next, Show show) {
    if (Widget* found = widget<Widget>(view))
        show(*found);
    else if (next)
        next();
}

/// Back to the lobby, which shows the result that the profile holds.
void backToLobby() {
    ResLoaderMgr::Instance().LoadSceneAsync(SceneName::GameScene, uncachedPrefab, {}, {});
}

void connectDisplay(MatchScreens& screens) {
    screens.initScore = [](ShootView& view, const MedalScores& medals, int level) {
        if (ScoreInfo* score = widget<ScoreInfo>(view))
            score->init(medals.copper, medals.gold, medals.copper, medals.silver, medals.gold, level);
    };
    screens.showScore = [](ShootView& view, int score) {
        if (ScoreInfo* info = widget<ScoreInfo>(view))
            info->showCurrentScore(score);
    };
    screens.initArrows = [](ShootView& view, int base, int total) {
        ArrowCountInfo* arrows = widget<ArrowCountInfo>(view);
        if (!arrows)
            return;
        arrows->node().setActive(true);
        if (TimeRoundInfo* lives = widget<TimeRoundInfo>(view))
            lives->node().setActive(false);
        arrows->Init(0, total, total - base);
    };
    screens.showArrows = [](ShootView& view, int used, int total) {
        if (ArrowCountInfo* arrows = widget<ArrowCountInfo>(view))
            arrows->showCurrentArrow(used, total);
    };
    screens.initTimeRound = [](ShootView& view, PlayerInfo&) {
        if (ArrowCountInfo* arrows = widget<ArrowCountInfo>(view))
            arrows->node().setActive(false);
        if (TimeRoundInfo* lives = widget<TimeRoundInfo>(view)) {
            lives->node().setActive(true);
            lives->Init(view.mediator().sharedPlayer());
        }
    };
    screens.showLife = [](ShootView& view, bool breakHeart) {
        if (TimeRoundInfo* lives = widget<TimeRoundInfo>(view)) {
            lives->ShowLife();
            if (breakHeart)
                lives->ShowHeartBreak();
        }
    };
    // The cracked glass of a hit on the player, over the field and under the display.
    screens.showBrokenScreen = [](ShootView& view, bool active) {
        if (engine::Node* glass = view.node().find("BrokenScreen"))
            glass->setActive(active);
    };
    // A draw that begins too high up shows how to draw; the hint may also leave the match as the pause does.
    screens.connectTips = [](ShootView& view) {
        if (TouchTipsManager* tips = widget<TouchTipsManager>(view))
            tips->doQuitWork = &PauseManager::QuitGame;
    };
    screens.touchStart = [](ShootView& view, engine::Vec3 position) {
        if (TouchTipsManager* tips = widget<TouchTipsManager>(view))
            tips->tryShowTips({position.x, position.y});
    };
    screens.interruptTips = [](ShootView& view) {
        if (TouchTipsManager* tips = widget<TouchTipsManager>(view))
            tips->interrupt();
    };
    screens.showWind = [](ShootView& view, engine::Vec3 wind) {
        if (UIWind_Indicator* indicator = widget<UIWind_Indicator>(view)) {
            indicator->OnInit();
            indicator->showWindUI(wind);
        }
    };
}

void connectBanners(MatchScreens& screens) {
    screens.showMiss = [](ShootView& view, MatchScreens::Next next) {
        orNext<UIShootResult>(view, next, [&](UIShootResult& banner) { banner.showMiss(next); });
    };
    screens.showRingNum = [](ShootView& view, int score, MatchScreens::Next next) {
        orNext<UIShootResult>(view, next, [&](UIShootResult& banner) { banner.showRingNum(score, next); });
    };
    screens.showTreasure = [](ShootView& view, MatchScreens::Next next) {
        orNext<UIShootResult>(view, next, [&](UIShootResult& banner) { banner.showTreasure(0, next); });
    };
    // The lobby shows a won match's medal itself.
    screens.showSuccess = [](ShootView&) { backToLobby(); };
    // A lost match goes back to the map: a retry is the player's to choose there.
    screens.showFailure = [](ShootView&) {
        if (auto* profile = RuntimeProxy<QV::Data::PlayerProxy>()) {
            PlayerShootParam result = profile->shootParam();
            result.phase = ShootPhase::None;
            profile->setShootParam(result);
        }
        backToLobby();
    };
}

void connectRecorder(MatchScreens& screens) {
    screens.matchBegin = [](const PlayerInfo& player, int seed) {
        WatchMatchExporter::Instance().MatchBegin(player, seed);
    };
    screens.roundBegin = [](int round, engine::Vec3 wind) {
        WatchMatchExporter::Instance().RoundBegin(round, {wind.x, wind.y});
    };
    screens.roundEnd = [](int score) { WatchMatchExporter::Instance().RoundEnd(score); };
    screens.matchEndRecord = [] { WatchMatchExporter::Instance().MatchEnd(); };
    screens.button = [](ProBtnEnum button) { WatchMatchExporter::Instance().BtnRecord(button); };
    screens.touch = [](TouchStatus status, bool touchUI, engine::Vec2 position) {
        WatchMatchExporter& recorder = WatchMatchExporter::Instance();
        switch (status) {
        case TouchStatus::TouchBegin: recorder.TouchBegin(position, touchUI); break;
        case TouchStatus::TouchMove: recorder.ScreenMove(position); break;
        case TouchStatus::TouchEnd: recorder.TouchEnd(position); break;
        default: break;
        }
    };
    screens.aimMove = [](ProVec2 r, ProVec2 pr) { WatchMatchExporter::Instance().TouchMove(r, pr); };
}

} // namespace

void connectMatchScreens() {
    connectDisplay(ShootView::screens);
    connectBanners(ShootView::screens);
    connectRecorder(ShootView::screens);
}
