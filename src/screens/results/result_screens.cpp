/*
 * Fills the callback slots of the match and of the quit dialog with functions that open the
 * concrete result screens. Neither of those callers then has to name these screens.
 */
#include "screens/results/result_screens.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "gameplay/match/shoot_mediator.h"
#include "gameplay/match/shoot_view.h"
#include "screens/overlays/quit_view.h"
#include "screens/results/game_failed_view.h"
#include "screens/results/game_quit_view.h"
#include "screens/results/game_relife_view.h"
#include "screens/results/game_success_view.h"

void connectResultScreens() {
    MatchScreens& screens = ShootView::screens;
    screens.offerRelife = [](ShootView&) { return GameRelifeView::CheckAndShow(); };
    // The profile is looked up when the screen opens, not when the slots are connected.
    screens.showSuccess = [](ShootView&) { GameSuccessView::Show(RuntimeProxy<QV::Data::PlayerProxy>()); };
    screens.showFailure = [](ShootView& view) {
        GameFailedView::Show(RuntimeProxy<QV::Data::PlayerProxy>(), &view.mediator().challenge());
    };
    QuitView::confirmAbandon = [](std::function<void()> abandon) { GameQuitView::Show(std::move(abandon)); };
}
