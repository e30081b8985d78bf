#include "screens/entry/popup_hooks.h"

#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "screens/entry/enter_view.h"
#include "screens/entry/gift_box_view.h"
#include "screens/lobby/win_or_lose_view.h"
#include "screens/results/game_failed_view.h"
#include "screens/results/game_relife_view.h"
#include "screens/settings/network_tip_view.h"

void connectPopupHooks() {
    GameFailedView::showEnterView =
        [](const ProChallengeData& level, std::function<void(const ProChallengeData&)> retry,
           std::function<void()> back) { EnterView::Show(level, std::move(retry), std::move(back)); };
    WinOrLoseView::showGiftBox = [](const PlayerShootParam& param, engine::Ref<engine::Button> nextBtn) {
        // The box is a part of the panel that holds the next button; a panel without one stays as it is.
        WinOrLoseView* panel = nextBtn ? nextBtn->node().getInParents<WinOrLoseView>() : nullptr;
        GiftBoxView* box = panel ? panel->node().getInChildren<GiftBoxView>(engine::Search::All) : nullptr;
        return !box || box->Show(param, nextBtn);
    };
    GameRelifeView::showNetworkTip = [] { NetworkTipView::CheckAndShow(); };
}
