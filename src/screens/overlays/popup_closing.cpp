#include "screens/overlays/popup_closing.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/graphic.h"

#include <string>

namespace {

constexpr const char* closingSuffix = " (closing)";

} // namespace

void closePopup(engine::Component& view) {
    engine::Node& popup = view.node();
    float seconds = 0;
    engine::Animation* animation = popup.get<engine::Animation>();
    if (animation && animation->state(PopupOutClip)) {
        // A state machine that plays the popup's moods would fight the clip for the same nodes.
        if (auto* animator = popup.get<engine::Animator>())
            animator->setEnabled(false);
        animation->play(PopupOutClip);
        seconds = animation->state(PopupOutClip)->length();
        // Touches pass through to what lies beneath, as if the popup had gone already.
        for (engine::Graphic* graphic : popup.getAllInChildren<engine::Graphic>())
            graphic->raycastTarget = false;
        for (engine::CanvasGroup* group : popup.getAllInChildren<engine::CanvasGroup>())
            group->interactable = false;
    }
    // On its way out it is no longer the popup: whatever looks for one by its name finds only one that is up.
    popup.setName(popup.name() + closingSuffix);
    view.destroy();
    popup.destroy(seconds);
}
