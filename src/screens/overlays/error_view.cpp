/*
 * Wires the close button, when there is one, to a static handler that quits the whole game through
 * Global.
 */
#include "screens/overlays/error_view.h"

#include "engine/assets/fields.h"
#include "engine/ui/controls/button.h"
#include "framework/boot/global.h"

void ErrorView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("btn_close", btn_close);
}

void ErrorView::start() {
    if (btn_close)
        btn_close->onClick.add(&ErrorView::shutdown);
}

void ErrorView::shutdown() {
    Global::QuitGame();
}
