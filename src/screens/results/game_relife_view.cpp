/*
 * Offers extra arrows in exchange for a video and reports the outcome as a notification.
 * `CheckAndShow` opens the popup when the ad is ready, and `start` fills in the labels, wires the
 * buttons and starts the countdown routine. The countdown is display only. The video's two
 * callbacks or the close button lead to `relife` or `matchEnd`, each of which sends its
 * notification before closing the popup.
 */
#include "screens/results/game_relife_view.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "gameplay/match/player_info.h"
#include "screens/overlays/popup_closing.h"
#include "screens/results/result_screen.h"
#include "sdk/ad_placements.h"

#include <fmt/format.h>

bool GameRelifeView::CheckAndShow() {
    if (!AdPlacements::IsLevelRelifeReady())
        return false;
    return ResultScreen::instantiate(Template) != nullptr;
}

void GameRelifeView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("imgProgress", imgProgress)("txtCountDown", txtCountDown)("txtArrowNum", txtArrowNum)(
        "btnRelife", btnRelife)("btnClose", btnClose);
}

void GameRelifeView::start() {
    if (txtCountDown)
        txtCountDown->text = fmt::format("{}", CountSeconds);
    if (txtArrowNum)
        txtArrowNum->text = fmt::format("+{}", AddArrowNum);
    if (btnRelife)
        btnRelife->onClick.add(engine::callback(this, &GameRelifeView::OnRelife));
    if (btnClose)
        btnClose->onClick.add(engine::callback(this, &GameRelifeView::OnClose));
    startRoutine(countDown());
    ResultScreen::playSound("UI_TURN_OUT");
}

engine::Routine GameRelifeView::countDown() {
    co_yield engine::Seconds{CountDelaySeconds};
    // Taken after the opening delay, so the delay does not eat into the first second.
    const float begun = engine::time::now();
    int shown = -1;
    for (;;) {
        const float elapsed = engine::time::now() - begun;
        const int second = static_cast<int>(elapsed);
        // The fraction of the running second drives the ring. At 2.4 seconds `second` is 2, the
        // label shows 3 and the fill is 0.4 * 1.3 = 0.52.
        if (imgProgress)
            imgProgress->fillAmount = (elapsed - static_cast<float>(second)) * ProgressPerSecond;
        if (txtCountDown)
            txtCountDown->text = fmt::format("{}", CountSeconds - second);
        // The test is strictly greater, so the 0 stays up for a full second. At second 6 the label
        // has just been set to -1, and hiding it in the same pass keeps that off the screen.
        if (second > CountSeconds) {
            for (engine::Component* part : {static_cast<engine::Component*>(imgProgress.get()),
                                            static_cast<engine::Component*>(txtCountDown.get())})
                if (part)
                    part->node().setActive(false);
            co_return;
        }
        // `shown` starts at -1, so second 0 sounds too. Later frames within the same second stay
        // silent.
        if (second != shown) {
            shown = second;
            ResultScreen::playSound("UI_COUNTDOWN");
        }
        co_yield engine::nextFrame;
    }
}

void GameRelifeView::OnRelife() {
    if (!engine::host().isInternetReachable()) {
        if (showNetworkTip)
            showNetworkTip();
        else
            engine::log::info("A revive needs a connection");
        // The popup stays open, so the player can press again once the connection is back.
        return;
    }
    ResultScreen::playSound("UI_BUTTON");
    AdPlacements::ShowLevelRelife(engine::callback(this, &GameRelifeView::relife),
                                  engine::callback(this, &GameRelifeView::matchEnd));
}

void GameRelifeView::OnClose() {
    ResultScreen::playSound("UI_BUTTON_CLOSE");
    matchEnd();
}

void GameRelifeView::relife() {
    // The arrows are added before the notification, so its listeners already find them in the
    // total.
    PlayerInfo::rewardArrowCnt += AddArrowNum;
    KilnFacade::Instance().SendNotification(UMessage::Relife);
    close();
}

void GameRelifeView::matchEnd() {
    KilnFacade::Instance().SendNotification(UMessage::MatchEnd);
    close();
}

void GameRelifeView::close() {
    closePopup(*this);
}
