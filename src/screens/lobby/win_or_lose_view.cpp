/*
 * Fills the result panel and leads on from it. `showWinOrLose` writes the texts and medal, and on
 * a win leaves word for the map in static flags of `GameMediator`, which outlive the panel. Back
 * and next level both destroy the panel and announce the lobby again, differing only in the flag
 * that opens the next level; retry runs the stored continue action instead.
 */
#include "screens/lobby/win_or_lose_view.h"

#include "engine/animation/animator.h"
#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/util/utils.h"
#include "screens/lobby/game_mediator.h"

#include <fmt/format.h>

void WinOrLoseView::describe(engine::Fields& fields) {
    ABGroupKiln::describe(fields);
    fields("goWin", goWin)("goLose", goLose)("txtScore", txtScore)("txtGold", txtGold)(
        "txtSilver", txtSilver)("txtCopper", txtCopper)("medal", medal)("medalGold", medalGold)(
        "medalSilver", medalSilver)("medalCopper", medalCopper)("BackBtn", BackBtn)(
        "CurrentLevelBtn", CurrentLevelBtn)("NextLevelBtn",
                                            NextLevelBtn)("goCurrent", goCurrent)("txtCurrency", txtCurrency);
}

void WinOrLoseView::awake() {
    // Found here and not in `start`, because `showWinOrLose` uses it to trigger the loss animation
    // before `start` has run.
    animator = node().get<engine::Animator>();
}

void WinOrLoseView::start() {
    if (BackBtn)
        BackBtn->onClick.add(engine::callback(this, &WinOrLoseView::BackBtnOnClick));
    if (CurrentLevelBtn)
        CurrentLevelBtn->onClick.add(engine::callback(this, &WinOrLoseView::retryLevelOnClick));
    if (NextLevelBtn)
        NextLevelBtn->onClick.add(engine::callback(this, &WinOrLoseView::enterLevelOnClick));
    // Comes after the panel was filled, so this wins over the amount won.
    const ABVersion* group = mGroup();
    if (goCurrent)
        goCurrent->setActive(group && group->Capital());
}

void WinOrLoseView::showWinOrLose(const PlayerShootParam& param, std::function<void()> tryMore) {
    for (auto [text, threshold] :
         {std::pair{txtGold, param.GoldScore}, std::pair{txtSilver, param.SilverScore},
          std::pair{txtCopper, param.CopperScore}})
        if (text)
            text->text = fmt::format("{}", threshold);
    // Stored before the gift box is asked, since the early exit below goes through
    // `enterLevelOnClick`, which reads it.
    isNewLevel = param.isNewLevel;
    doJob = std::move(tryMore);
    if (param.winLose == WinOrLose::Lose) {
        if (animator)
            animator->setTrigger("isLose");
    } else {
        // Assigned on every win, so replaying an old level also clears a value left by an earlier
        // win; a loss leaves the flag alone.
        GameMediator::IsNewLevel = isNewLevel;
        // Only the first win of level 3 qualifies: a replay of it arrives with `isNewLevel` false.
        if (isNewLevel && param.level == GameMediator::GiftBoxShowLevel)
            GameMediator::IsShowGiftBoxAnim = true;
        // An unconnected gift box keeps the panel open. One that returns false acts like a click
        // on the next level button, and the rest is left unfilled because the panel is already
        // going away.
        if (showGiftBox && !showGiftBox(param, NextLevelBtn)) {
            enterLevelOnClick();
            return;
        }
    }
    if (txtScore)
        txtScore->text = fmt::format("Score: {}", param.score);
    if (txtCurrency)
        txtCurrency->text = param.currency <= 0 ? "0" : fmt::format("{}", param.currency);
    if (goCurrent && param.currency <= 0)
        goCurrent->setActive(false);
    showMedal(param);
}

void WinOrLoseView::showMedal(const PlayerShootParam& param) {
    if (!medal || param.winLose != WinOrLose::Win)
        return;
    // A win without a medal phase keeps the sprite that the image already has.
    switch (param.phase) {
    case ShootPhase::Copper: medal->sprite = medalCopper; break;
    case ShootPhase::Silver: medal->sprite = medalSilver; break;
    case ShootPhase::Gold: medal->sprite = medalGold; break;
    case ShootPhase::None:
    case ShootPhase::Fail: break;
    }
}

void WinOrLoseView::enterLevelOnClick() {
    // Set before `BackToMap` sends `GameUI`, so that whatever the announcement brings up finds it.
    // After a replayed level it stays as it was, and this button does the same as Back.
    if (isNewLevel)
        GameMediator::IsEnterNextLevel = true;
    BackToMap();
}

void WinOrLoseView::BackBtnOnClick() {
    BackToMap();
}

void WinOrLoseView::BackToMap() {
    node().destroy();
    KilnFacade::Instance().SendNotification(UMessage::GameUI);
}

void WinOrLoseView::retryLevelOnClick() {
    if (closeShop)
        closeShop();
    // `GameView` passes in the mediator's `enterLevel`, which picks the same level after a loss or
    // the following one after a win. The shop is closed first.
    QV::Util::Utils::SafeInvoke(doJob);
}
