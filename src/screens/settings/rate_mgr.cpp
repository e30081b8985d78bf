/*
 * Counts the openings of new levels and puts up the rate prompt on the tenth that qualifies. The
 * prompt's callbacks lead back here, to record the rating and open the store or to release the
 * waiting popup.
 */
#include "screens/settings/rate_mgr.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "framework/util/utils.h"
#include "screens/settings/rate_view.h"
#include "sdk/vombrel_sdk.h"

#include <utility>

PlayerProxy* RateMgr::profile() {
    if (!pProxy)
        pProxy = RuntimeProxy<PlayerProxy>();
    return pProxy;
}

bool RateMgr::CheckAndShowRateView(int level, std::function<void()> callback) {
    PlayerProxy* player = profile();
    if (!player || player->HasRate())
        return false;
    // With maxlevel 14, level 14 returns here uncounted, while level 15 goes on to the counter:
    // nine such calls return false and the tenth opens the prompt.
    if (level <= StartLevel || player->maxlevel() >= level)
        return false;
    if (++enterLevelCount < RateLevelCount)
        return false;
    enterLevelCount = 0;
    // Stored before Show, which calls onCloseRateView at once when the prompt's template is
    // missing.
    onRateCallback = std::move(callback);
    RateView::Show([this] { onShowMarket(); }, [this] { onCloseRateView(); });
    return true;
}

void RateMgr::ShowRateView() {
    RateView::Show([this] { onShowMarket(); }, {});
}

void RateMgr::onShowMarket() {
    if (PlayerProxy* player = profile())
        player->setHasRate(true);
    VombrelSdk::ShowMarket(PackageName);
}

void RateMgr::onCloseRateView() {
    QV::Util::Utils::SafeInvoke(std::exchange(onRateCallback, {}));
}
