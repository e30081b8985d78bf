/*
 * Registers the component classes of the game's screens and connects the hooks through which other
 * code opens some of them. Registration and connection alternate: the result, popup and shop
 * groups are each registered and then connected. The whole sequence runs once at start-up, after
 * connectMatchScreens and before the first scene is loaded. A new screen class needs its header
 * included above and its name in one of the calls, or content cannot name it.
 */
#include "app/components.h"

#include "screens/editor/archery_scene.h"
#include "screens/editor/challenge.h"
#include "screens/editor/edit_adapter_mediator.h"
#include "screens/editor/editor_battle_level_proxy.h"
#include "screens/editor/field.h"
#include "screens/editor/statuim_profiler_test.h"
#include "screens/editor/target.h"
#include "screens/entry/currency_view.h"
#include "screens/entry/enter_view.h"
#include "screens/entry/gift_box_view.h"
#include "screens/entry/heart_view.h"
#include "screens/entry/popup_hooks.h"
#include "screens/hud/arrow_count_info.h"
#include "screens/hud/arrow_reward_view.h"
#include "screens/hud/pause_manager.h"
#include "screens/hud/score_anim.h"
#include "screens/hud/score_info.h"
#include "screens/hud/shatter_mesh_view.h"
#include "screens/hud/time_round_info.h"
#include "screens/hud/touch_tips_manager.h"
#include "screens/hud/ui_shoot_result.h"
#include "screens/hud/ui_wind_indicator.h"
#include "screens/lobby/game.h"
#include "screens/lobby/game_bg_view.h"
#include "screens/lobby/game_view.h"
#include "screens/lobby/win_or_lose_view.h"
#include "screens/map/challenge_item.h"
#include "screens/map/challenge_view.h"
#include "screens/map/map_page.h"
#include "screens/map/map_view.h"
#include "screens/overlays/error_view.h"
#include "screens/overlays/loading_view.h"
#include "screens/overlays/message_box.h"
#include "screens/overlays/quit_view.h"
#include "screens/rec/rec.h"
#include "screens/rec/rec_page.h"
#include "screens/rec/rec_view.h"
#include "screens/results/game_failed_view.h"
#include "screens/results/game_quit_view.h"
#include "screens/results/game_relife_view.h"
#include "screens/results/game_success_view.h"
#include "screens/results/result_screens.h"
#include "screens/scroll/page_view.h"
#include "screens/scroll/scrollable_cell.h"
#include "screens/settings/network_tip_view.h"
#include "screens/settings/rate_view.h"
#include "screens/settings/setting_view.h"
#include "screens/shop/model_presentation.h"
#include "screens/shop/model_view_param.h"
#include "screens/shop/param_plugin.h"
#include "screens/shop/shop_screens.h"
#include "screens/shop/shop_view.h"
#include "screens/splash/splash_privacy_policy.h"
#include "screens/splash/splash_view.h"

void registerScreenComponents() {
    engine::registerComponents<ErrorView, LoadingSlide, LoadingView, MessageBox, QuitView,
                               SplashPrivacyPolicy, SplashView>();
    engine::registerComponents<Game, GameBGView, GameView, WinOrLoseView>();
    engine::registerComponents<ChallengeItem, ChallengePage, ChallengeView, MapPage, MapView>();
    engine::registerComponents<PageView, ScrollableAreaController, ScrollableCell>();
    engine::registerComponents<Rec, RecPage, RecView>();
    engine::registerComponents<GameFailedView, GameQuitView, GameRelifeView, GameSuccessView>();
    // Must stay behind connectMatchScreens in the start-up order. That function assigns plain
    // showSuccess and showFailure hooks that just return to the lobby, and the last assignment
    // wins. If the order were turned round, a won match would skip its success screen and load the
    // lobby at once.
    connectResultScreens();
    engine::registerComponents<ArrowCountInfo, ArrowRewardView, PauseManager, ScoreAnim, ScoreInfo,
                               ShatterMeshView, TimeRoundInfo, TouchTipsManager, UIShootResult,
                               UIWind_Indicator>();
    // The editor's classes need their full QV::Editor names because no using directive is in force
    // here; StatuimProfilerTest lies outside that namespace.
    engine::registerComponents<QV::Editor::ArcheryScene, QV::Editor::Challenge, QV::Editor::Field,
                               QV::Editor::FieldShape, QV::Editor::Target, QV::Editor::EditorBattleLevelProxy,
                               QV::Editor::EditAdapterPlug, StatuimProfilerTest>();
    engine::registerComponents<CurrencyView, EnterView, GiftBoxView, HeartAddView, HeartView>();
    // Runs before main loads the first scene, so the hooks are in place before a screen can ask
    // for a popup.
    connectPopupHooks();
    engine::registerComponents<NetworkTipView, RateView, SettingView>();
    engine::registerComponents<ModelPresentation, ModelViewParam, ParamPlugin, ShopView>();
    connectShopScreens();
}
