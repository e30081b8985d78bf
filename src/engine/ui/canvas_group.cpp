/*
 * Folds a group's fade and pointer blocking into what the canvas's walk hands down. Interaction is
 * not part of that walk: it is found by climbing the parents.
 */
#include "engine/ui/canvas_group.h"

#include "engine/assets/fields.h"

namespace engine {

void CanvasGroup::describe(Fields& fields) {
    Widget::describe(fields);
    fields("alpha", alpha)("blocksRaycasts", blocksRaycasts)("interactable", interactable);
}

void CanvasGroup::handDown(Inherited& inherited) const {
    // Nested groups multiply: 0.5 within 0.5 leaves 0.25.
    inherited.tint.a *= alpha;
    inherited.catchesPointer = inherited.catchesPointer && blocksRaycasts;
}

// True while no running group at the node or above it has `interactable` off.
bool CanvasGroup::allowsInteraction(const Node& node) {
    for (const Node* at = &node; at; at = at->parent())
        for (const CanvasGroup* group : at->getAll<CanvasGroup>())
            if (group->isRunning() && !group->interactable)
                return false;
    return true;
}

} // namespace engine
