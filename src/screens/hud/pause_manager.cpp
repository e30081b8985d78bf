/*
 * Uses the button on its own node when btn is empty, and on a click sends the QuitView
 * notification through the facade; the handler is static, so it reads no component state.
 */
#include "screens/hud/pause_manager.h"

#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"

void PauseManager::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("btn", btn);
}

void PauseManager::start() {
    if (!btn)
        btn = node().get<engine::Button>();
    if (btn)
        btn->onClick.add(&PauseManager::QuitGame);
}

void PauseManager::QuitGame() {
    KilnFacade::Instance().SendNotification(UMessage::QuitView);
}
