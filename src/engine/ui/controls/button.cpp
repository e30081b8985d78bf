/*
 * Answers a click with the bound actions first and the event after them.
 */
#include "engine/ui/controls/button.h"

#include "engine/assets/fields.h"

namespace engine {

void Button::describe(Fields& fields) {
    Selectable::describe(fields);
    fields("onClick", boundClicks);
    fields.action("Click", [this] { clicked(); });
}

void Button::clicked() {
    // Loops over a copy, so an action may change the list.
    for (const BoundAction& action : std::vector(boundClicks))
        action();
    onClick();
}

} // namespace engine
