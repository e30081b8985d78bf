/*
 * Shows either the level map or the result panel, as the mediator asks, and opens the shop and the
 * heart offer over them. Both screens load asynchronously, so each request first stores its data
 * in members, and the load's callback reads them from there when the template arrives. The map is
 * placed once and refilled afterwards, while each result gets a new panel. `worker` has to be set
 * before `showLevels`, which passes it on to the map. Callbacks hold a `Ref` to the view and test
 * it, since the view may be gone when they run.
 */
#include "screens/lobby/game_view.h"

#include "data/data_core.h"
#include "data/install/ab_version.h"
#include "data/profile/player_proxy.h"
#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "framework/loading/res_loader_mgr.h"
#include "screens/entry/heart_view.h"
#include "screens/lobby/game_bg_view.h"
#include "screens/lobby/game_mediator.h"
#include "screens/lobby/win_or_lose_view.h"
#include "screens/map/map_view.h"
#include "screens/settings/setting_view.h"
#include "screens/shop/shop_view.h"
#include "sdk/ad_placements.h"
#include "sdk/tam_recorder.h"

#include <fmt/format.h>

namespace {

/// An instance of a loaded screen, under `parent`, filling it.
engine::Node& placeUnder(const std::shared_ptr<engine::Template>& screen, engine::Node& parent) {
    return engine::instantiate(screen, &parent);
}

} // namespace

void GameView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("bGView", bGView)("Plugin", Plugin)("btnShop", btnShop)("btnHardShop", btnHardShop)(
        "goShopView", goShopView)("heartView", heartView)("heartCount", heartCount);
}

void GameView::registerMediator(GameMediator& mediator) {
    mGameMediator = mediator;
}

void GameView::start() {
    const engine::Ref<GameView> self(*this);
    if (auto* settings = node().getInChildren<SettingView>()) {
        // Both switches return the new mute flags from the mediator, or 0 when the view or its
        // mediator is gone.
        settings->SwitchBGM = [self] {
            return self && self->mGameMediator ? self->mGameMediator->SwitchBgm() : 0;
        };
        settings->SwitchSound = [self] {
            return self && self->mGameMediator ? self->mGameMediator->SwitchSound() : 0;
        };
        if (const PlayerProxy* player = RuntimeProxy<PlayerProxy>())
            settings->Init(player->MuteType());
    }
    if (btnShop)
        btnShop->onClick.add([self] {
            if (self)
                self->showShopView();
        });
    if (btnHardShop)
        btnHardShop->onClick.add([self] {
            if (self)
                self->showHardShopView();
        });
}

// The list is stored before anything else, so a call made while the map is still loading is not
// lost: it replaces `mChallenge`, and `mapLoaded` shows the newer list.
void GameView::showLevels(std::vector<ProChallengeData> list) {
    mChallenge = std::move(list);
    const ABVersion* group = mGroup();
    showShopButtons(group && group->Capital());
    showHearts(true);
    if (mapView) {
        mapView->showChallenge(mChallenge, worker);
        return;
    }
    // A second load would place a second map under the same parent.
    if (mapLoading)
        return;
    mapLoading = true;
    const engine::Ref<GameView> self(*this);
    ResLoaderMgr::Instance().LoadAsync<engine::Template>(
        MapTemplate, [self](std::shared_ptr<engine::Template> map) {
            if (!self)
                return;
            // Cleared before the null check, so that after a failed load the next `showLevels`
            // tries again.
            self->mapLoading = false;
            if (!map) {
                engine::log::error("The level map \"{}\" is missing", MapTemplate);
                return;
            }
            self->mapLoaded(placeUnder(map, self->Plugin ? self->Plugin->node() : self->node()));
        });
}

void GameView::mapLoaded(engine::Node& map) {
    MapView* found = map.getInChildren<MapView>();
    if (!found) {
        engine::log::error("The level map \"{}\" has no MapView", MapTemplate);
        return;
    }
    // From here on `showLevels` takes its short path and refills this map, so the launch ad below
    // belongs to the map's first appearance and not to later refills.
    mapView = *found;
    mapView->showChallenge(mChallenge, worker);
    AdPlacements::ShowGameLaunch();
}

// The result and its continue action wait in members until the panel has loaded. The shop buttons
// and hearts go at once, and the background changes without waiting for the panel.
void GameView::showWinOrlose(const PlayerShootParam& param, std::function<void()> tryMore) {
    mParam = param;
    showShopButtons(false);
    showHearts(false);
    if (bGView)
        bGView->showWinOrLoseBg(param);
    enterLevelJob = std::move(tryMore);
    const engine::Ref<GameView> self(*this);
    ResLoaderMgr::Instance().LoadAsync<engine::Template>(
        ResultTemplate, [self](std::shared_ptr<engine::Template> panel) {
            if (!self)
                return;
            if (!panel) {
                engine::log::error("The result panel \"{}\" is missing", ResultTemplate);
                return;
            }
            engine::Node& shown = placeUnder(panel, self->node());
            // Filled right after it is placed, so the panel's `showWinOrLose` runs before its
            // `start`, an order that `start` relies on.
            if (auto* result = shown.getInChildren<WinOrLoseView>())
                result->showWinOrLose(self->mParam, self->enterLevelJob);
            else
                engine::log::error("The result panel \"{}\" has no WinOrLoseView", ResultTemplate);
        });
}

void GameView::showShopView() {
    openShop(std::nullopt);
    // The two shops differ in the recorded event as well as in their bows: this one counts as
    // `EnterEquip`, the one below as `EnterShop`.
    TamRecorder::RecordUserBehavior(TamRecorder::UserBehavior::EnterEquip);
}

void GameView::showHardShopView() {
    openShop(std::vector<int>(std::begin(hardShopBows), std::end(hardShopBows)));
    TamRecorder::RecordUserBehavior(TamRecorder::UserBehavior::EnterShop);
}

void GameView::ShowHeartAddView() {
    // A result hides the hearts, so they are brought back, with a fresh count, before the offer
    // opens.
    showHearts(true);
    HeartAddView::Show();
}

void GameView::openShop(std::optional<std::vector<int>> bows) {
    if (!goShopView)
        return;
    goShopView->setActive(true);
    ShopView* shop = shopView();
    if (!shop)
        return;
    // Set on each opening, even to none, so that the fixed bows of a hard shop visit do not stay
    // for a later visit to the owned ones. It comes before `show`, which then starts with the
    // right queue.
    shop->setBowQueue(std::move(bows));
    shop->show({});
}

// Only a successful search is remembered; until the component is found, each call looks again and
// may return null.
ShopView* GameView::shopView() {
    if (!_shopView && goShopView)
        if (auto* found = goShopView->get<ShopView>())
            _shopView = *found;
    return _shopView.get();
}

MapView* GameView::challengeView() const {
    return mapView.get();
}

void GameView::showShopButtons(bool shown) {
    for (const engine::Ref<engine::Button>& button : {btnShop, btnHardShop})
        if (button)
            button->node().setActive(shown);
}

void GameView::showHearts(bool shown) {
    if (heartView) {
        // The counter refreshes itself while it is shown.
        if (auto* counter = heartView->get<HeartView>())
            counter->mProxy = RuntimeProxy<PlayerProxy>();
        heartView->setActive(shown);
    }
    // The number is refreshed even when the counter is being hidden, and does not depend on
    // `heartView` being assigned.
    if (const PlayerProxy* player = RuntimeProxy<PlayerProxy>(); player && heartCount)
        heartCount->text = fmt::format("{}", player->GetHeart());
}
