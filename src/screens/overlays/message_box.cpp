/*
 * Fills a dialog with a title and a message, shows it on its own node and hides it when a button
 * is pressed. awake wires the buttons; Show then stores the callback that OnConfirm runs and
 * OnClose leaves alone.
 */
#include "screens/overlays/message_box.h"

#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "framework/util/utils.h"

void MessageBox::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("btnClose", btnClose)("btnConfirm", btnConfirm)("txtTitle", txtTitle)("txtMessage", txtMessage);
}

void MessageBox::awake() {
    // The handlers test this reference first, so a press that comes after the component has gone
    // does nothing.
    const engine::Ref<MessageBox> self(*this);
    if (btnConfirm)
        btnConfirm->onClick.add([self] {
            if (self)
                self->OnConfirm();
        });
    if (btnClose)
        btnClose->onClick.add([self] {
            if (self)
                self->OnClose();
        });
}

void MessageBox::Show(const std::string& title, const std::string& message,
                      std::function<void()> confirmCall) {
    if (txtTitle)
        txtTitle->text = title;
    if (txtMessage)
        txtMessage->text = message;
    // Replaces the callback of an earlier Show, so an old confirmation cannot run for a new
    // message.
    _confirm = std::move(confirmCall);
    node().setActive(true);
}

void MessageBox::OnConfirm() {
    QV::Util::Utils::SafeInvoke(_confirm);
    node().setActive(false);
}

void MessageBox::OnClose() {
    node().setActive(false);
}
