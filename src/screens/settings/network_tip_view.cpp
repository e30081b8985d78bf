/*
 * Puts up a popup when the device has no internet and lets its button close it. CheckAndShow is
 * static and instantiates the popup from its template; awake then sets the title and binds the
 * button on that new instance.
 */
#include "screens/settings/network_tip_view.h"

#include "data/data_core.h"
#include "data/tables/proxies.h"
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
#include "screens/settings/popup_sound.h"

bool NetworkTipView::CheckAndShow() {
    if (engine::host().isInternetReachable())
        return false;
    if (auto popup = ResLoaderMgr::Instance().Load<engine::Template>(Asset))
        engine::instantiate(popup);
    else
        engine::log::error("The network tip \"{}\" is missing", Asset);
    // Also true when the template is missing: the result tells that there is no connection, not
    // that a popup is up.
    return true;
}

void NetworkTipView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("txtTitle", txtTitle)("btnClose", btnClose);
}

void NetworkTipView::awake() {
    if (const auto* strings = Proxy<QV::Data::StringProxy>(); strings && txtTitle)
        txtTitle->text = strings->Text(TitleText);
    if (btnClose) {
        const engine::Ref<NetworkTipView> self(*this);
        btnClose->onClick.add([self] {
            if (self)
                self->OnClose();
        });
    }
}

void NetworkTipView::OnClose() {
    playButtonSound("UI_BUTTON_CLOSE");
    closePopup(*this);
}
