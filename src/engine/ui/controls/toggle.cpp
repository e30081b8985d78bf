/*
 * Keeps a switch's state, shows one of two nodes to match it, and reports a change to the bound
 * actions first and then to the event.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/assets/fields.h"

namespace engine {

void Toggle::describe(Fields& fields) {
    Selectable::describe(fields);
    fields("isOn", on)("shownWhenOn", shownWhenOn)("shownWhenOff", shownWhenOff)("onValueChanged",
                                                                                 boundChanges);
}

void Toggle::setOn(bool value) {
    if (on == value)
        return;
    on = value;
    showState();
    // Loops over a copy, so an action may alter the list meanwhile.
    for (const BoundAction& action : std::vector(boundChanges))
        action(on);
    onValueChanged(on);
}

void Toggle::awake() {
    Selectable::awake();
    showState();
}

void Toggle::showState() {
    if (shownWhenOn)
        shownWhenOn->setActive(on);
    if (shownWhenOff)
        shownWhenOff->setActive(!on);
}

} // namespace engine
