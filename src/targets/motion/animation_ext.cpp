/*
 * Plays the first clip from `start`, either at once or through a routine that waits out `delay`;
 * both paths end in the same `SafePlayFirst` call.
 */
#include "targets/motion/animation_ext.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "framework/scene/kiln_anim_utility.h"
#include "targets/motion/pausable_wait.h"

void AnimationExt::describe(engine::Fields& fields) {
    fields("speed", speed)("delay", delay)("normalizedTime", normalizedTime)("IsPause", IsPause);
}

void AnimationExt::start() {
    engine::Animation* animation = node().get<engine::Animation>();
    if (delay <= 0) {
        KilnAnimUtility::SafePlayFirst(animation, speed, normalizedTime);
        return;
    }
    // Stops whatever already plays, so that the animation does not run during the wait.
    if (animation)
        animation->stop();
    startRoutine(playAfterDelay());
}

engine::Routine AnimationExt::playAfterDelay() {
    co_yield pausableWait(delay, [this] { return IsPause; });
    KilnAnimUtility::SafePlayFirst(node().get<engine::Animation>(), speed, normalizedTime);
}
