#include "engine/animation/install.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/frame.h"

namespace engine::animation {

void install() {
    registerComponents<Animation, Animator>();
    // Asset kinds outlive engines, so they are registered once in the process.
    [[maybe_unused]] static const bool kindsRegistered = [] {
        registerAssetKind<AnimationClip>(".clip.json", loadClip);
        registerAssetKind<AnimatorController>(".animator.json", loadAnimatorController);
        return true;
    }();
    frame::add(frame::Step::Animate, ClipPlayer::updateAll);
}

} // namespace engine::animation
