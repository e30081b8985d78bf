#include "screens/overlays/popup_closing.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"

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
        for (engine::CanvasGroup* group : popup.getAllInChildren<engine::CanvasGroup>())
            group->interactable = false;
    }
    view.destroy();
    popup.destroy(seconds);
}
