#include "framework/scene/eveny_system_helper.h"

#include "engine/ui/event_system.h"

void EvenySystemHelper::Disable() {
    // A held one that its scene took away counts as none, so the next scene's can be blocked.
    if (current)
        return;
    current = &engine::EventSystem::current();
    current->setEnabled(false);
}

void EvenySystemHelper::Enable() {
    if (current)
        current->setEnabled(true);
    current = nullptr;
}
