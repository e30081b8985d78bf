/*
 * Shows the current hearts with the last whole one breaking and waits for the player's choice.
 * `Show` gives the callback to the view after the screen is instantiated. `awake` wires the
 * buttons, and `start` looks up the texts and the profile and draws the row. Confirming spends a
 * heart and then runs the callback, while cancelling or closing just dismisses the popup.
 */
#include "screens/results/game_quit_view.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/utils.h"
#include "screens/overlays/popup_closing.h"
#include "screens/results/result_screen.h"

void GameQuitView::Show(std::function<void()> confirmCall) {
    if (engine::Node* shown = ResultScreen::instantiate(Template))
        if (auto* view = shown->get<GameQuitView>())
            view->confirm = std::move(confirmCall);
}

void GameQuitView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("imgHearts", imgHearts)("sprBrokenHeart", sprBrokenHeart)("transHeartBreak", transHeartBreak)(
        "btnConfirm", btnConfirm)("btnCancel", btnCancel)("btnClose", btnClose)("txtDesc", txtDesc);
}

void GameQuitView::awake() {
    if (btnConfirm)
        btnConfirm->onClick.add(engine::callback(this, &GameQuitView::OnConfirm));
    // Cancel and close share one handler, and a template may leave out either of them.
    for (const engine::Ref<engine::Button>& button : {btnCancel, btnClose})
        if (button)
            button->onClick.add(engine::callback(this, &GameQuitView::OnClose));
}

void GameQuitView::start() {
    if (!strProxy)
        strProxy = Proxy<QV::Data::StringProxy>();
    if (txtDesc && strProxy)
        txtDesc->text = strProxy->Text(DescTextId);
    pProxy = RuntimeProxy<QV::Data::PlayerProxy>();
    // Without a profile the count is 0, so the whole row is drawn broken and no heart-break is
    // placed.
    const int hearts = pProxy ? pProxy->GetHeart() : 0;
    ResultScreen::showHearts(imgHearts, sprBrokenHeart, transHeartBreak, hearts,
                             ResultScreen::BreakPlacement::Whole);
}

void GameQuitView::OnConfirm() {
    ResultScreen::playSound("UI_BUTTON");
    // The heart is spent before the callback, so the work that the callback starts comes after the
    // payment.
    if (pProxy)
        pProxy->UseHeart();
    QV::Util::Utils::SafeInvoke(confirm);
    close();
}

void GameQuitView::OnClose() {
    ResultScreen::playSound("UI_BUTTON_CLOSE");
    close();
}

void GameQuitView::close() {
    closePopup(*this);
}
