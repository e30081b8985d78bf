/*
 * Makes animation known to the engine: its components, the loaders for its two file endings, and
 * the step that moves the players in each frame.
 */
#include "engine/animation/install.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/frame.h"

namespace engine::animation {

void install() {
    registerComponents<Animation, Animator>();
    registerAssetKind<AnimationClip>(".clip.json", loadClip);
    registerAssetKind<AnimatorController>(".animator.json", loadAnimatorController);
    frame::add(frame::Step::Animate, ClipPlayer::updateAll);
}

} // namespace engine::animation
