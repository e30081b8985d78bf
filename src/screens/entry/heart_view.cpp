/*
 * Shows the hearts in the lobby counter and in the popup that offers more, both through
 * showHearts. Each view runs a routine that reads the profile every RefreshSeconds and rewrites a
 * text only when its number changed. The counter's routine ends at full hearts and starts again
 * with the next onEnable, while the popup's has no end of its own. The counter is given its
 * profile through show; the popup fetches it in start.
 */
#include "screens/entry/heart_view.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "framework/loading/res_loader_mgr.h"
#include "screens/overlays/popup_closing.h"
#include "screens/settings/network_tip_view.h"
#include "screens/settings/popup_sound.h"
#include "sdk/ad_placements.h"

#include <fmt/format.h>

namespace {

void setShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button)
        button->node().setActive(shown);
}

void setShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (text)
        text->node().setActive(shown);
}

void write(const engine::Ref<engine::Text>& text, std::string value) {
    if (text)
        text->text = std::move(value);
}

/// Writes the hearts and the time to the next one where they changed, and gives the hearts.
int showHearts(PlayerProxy& profile, int& shownHearts, int& shownSeconds,
               const engine::Ref<engine::Text>& hearts, const engine::Ref<engine::Text>& timer) {
    int count = 0, seconds = 0;
    // Fills both numbers. The shown values are references to the calling view's members, so each
    // view remembers its own texts.
    profile.GetHeart(count, seconds);
    // The members start at -1, so a first reading of 0 still counts as a change and empties the
    // timer.
    if (seconds != shownSeconds) {
        shownSeconds = seconds;
        write(timer, heartTimeText(seconds));
    }
    if (count != shownHearts) {
        shownHearts = count;
        write(hearts, fmt::format("{}", count));
    }
    return count;
}

} // namespace

std::string heartTimeText(int seconds) {
    if (seconds <= 0)
        return {};
    // 65 seconds give "1:05". Minutes never roll over into hours: 3600 gives "60:00".
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void HeartView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("txtHeart", txtHeart)("txtTimmer", txtTimmer)("btnAdd", btnAdd);
}

void HeartView::show(PlayerProxy* profile) {
    // May come after onEnable: without a profile refresh keeps waiting, and it picks this one up
    // on a later turn.
    mProxy = profile;
}

void HeartView::start() {
    // Show is static and uses nothing of this view, so the handler needs no Ref to guard it.
    if (btnAdd)
        btnAdd->onClick.add(&HeartAddView::Show);
}

void HeartView::onEnable() {
    // Starts a new routine at each enabling, which is how the counter resumes after refresh has
    // ended at full hearts.
    startRoutine(refresh());
}

engine::Routine HeartView::refresh() {
    while (true) {
        if (mProxy) {
            const int hearts = showHearts(*mProxy, mHeart, mSeconds, txtHeart, txtTimmer);
            // Both are switched before the check for full hearts, because the routine ends there
            // and no later turn would hide them.
            setShown(btnAdd, hearts < PlayerProxy::MaxHeart);
            setShown(txtTimmer, hearts < PlayerProxy::MaxHeart);
            if (hearts >= PlayerProxy::MaxHeart) {
                // Full: nothing changes until a heart is spent, which reloads the lobby.
                mHeart = mSeconds = -1;
                co_return;
            }
        }
        // Also reached without a profile, so the loop waits between looks instead of spinning.
        co_yield engine::Seconds{RefreshSeconds};
    }
}

void HeartAddView::Show() {
    if (NetworkTipView::CheckAndShow())
        return;
    if (auto popup = ResLoaderMgr::Instance().Load<engine::Template>(Asset))
        engine::instantiate(popup);
    else
        engine::log::error("The offer of hearts \"{}\" is missing", Asset);
}

void HeartAddView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("txtHeart", txtHeart)("txtTimmer", txtTimmer)("btnAdd", btnAdd)("btnClose", btnClose);
}

void HeartAddView::awake() {
    // The handlers test this Ref at the click, so a popup that has gone is not called.
    const engine::Ref<HeartAddView> self(*this);
    if (btnAdd)
        btnAdd->onClick.add([self] {
            if (self)
                self->OnBtnAddClicked();
        });
    if (btnClose)
        btnClose->onClick.add([self] {
            if (self)
                self->OnBtnCloseClicked();
        });
}

void HeartAddView::start() {
    playButtonSound("UI_TURN_OUT");
    node().setActive(true);
    // Fetched before the routine starts, so that its first pass can already write the texts.
    mProxy = RuntimeProxy<PlayerProxy>();
    startRoutine(refresh());
}

engine::Routine HeartAddView::refresh() {
    while (true) {
        if (mProxy)
            showHearts(*mProxy, mHeart, mSeconds, txtHeart, txtTimmer);
        co_yield engine::Seconds{HeartView::RefreshSeconds};
    }
}

void HeartAddView::OnBtnAddClicked() {
    playButtonSound("UI_BUTTON");
    // When the check answers true, the offer is skipped and the popup just closes.
    if (!NetworkTipView::CheckAndShow()) {
        if (!mProxy)
            return;
        // The hearts may have filled up while the popup was open, so this is tested at the click;
        // when full, no ad is requested and nothing is added.
        if (!mProxy->IsHeartFull()) {
            AdPlacements::ShowLuckHeart();
            mProxy->AddHeart();
        }
    }
    close();
}

void HeartAddView::OnBtnCloseClicked() {
    playButtonSound("UI_BUTTON_CLOSE");
    close();
}

void HeartAddView::close() {
    closePopup(*this);
}
