/*
 * Loads the rate prompt, hands it two callbacks and runs them as its buttons are pressed. Show
 * moves the callbacks into the new view, and both buttons end in closeSelf, so agreeing runs
 * onConfirm first and onCloseSelf after it.
 */
#include "screens/settings/rate_view.h"

#include "data/data_core.h"
#include "data/tables/proxies.h"
#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/util/utils.h"
#include "screens/overlays/popup_closing.h"
#include "screens/settings/popup_sound.h"

#include <utility>

void RateView::Show(std::function<void()> confirmed, std::function<void()> closed) {
    auto prompt = ResLoaderMgr::Instance().Load<engine::Template>(Asset);
    if (!prompt) {
        engine::log::error("The rate prompt \"{}\" is missing", Asset);
        // Whoever waits for the prompt to close must not wait for ever.
        QV::Util::Utils::SafeInvoke(closed);
        return;
    }
    engine::Node& shown = engine::instantiate(prompt);
    if (auto* view = shown.getInChildren<RateView>()) {
        view->onConfirm = std::move(confirmed);
        view->onCloseSelf = std::move(closed);
    } else {
        engine::log::error("The rate prompt \"{}\" has no RateView", Asset);
    }
}

void RateView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("txtDesc", txtDesc)("btnClose", btnClose)("btnConfirm", btnConfirm);
}

void RateView::awake() {
    if (const auto* strings = Proxy<QV::Data::StringProxy>(); strings && txtDesc)
        txtDesc->text = strings->Text(DescText);
    // The handlers call methods that read onConfirm and onCloseSelf at the click, so it does not
    // matter that Show sets these after creating the view.
    const engine::Ref<RateView> self(*this);
    if (btnClose)
        btnClose->onClick.add([self] {
            if (self)
                self->OnClose();
        });
    if (btnConfirm)
        btnConfirm->onClick.add([self] {
            if (self)
                self->OnConfirm();
        });
}

void RateView::OnConfirm() {
    playButtonSound("UI_BUTTON");
    // The exchange empties the member before the callback runs, so a second press finds an empty
    // callback.
    QV::Util::Utils::SafeInvoke(std::exchange(onConfirm, {}));
    closeSelf(false);
}

void RateView::OnClose() {
    playButtonSound("UI_BUTTON_CLOSE");
    closeSelf(false);
}

void RateView::closeSelf(bool /*confirm*/) {
    // The callback runs before closePopup is called, so it may open the next popup while this one
    // is still there.
    QV::Util::Utils::SafeInvoke(std::exchange(onCloseSelf, {}));
    closePopup(*this);
}
