/*
 * Plays the clips listed for a round: `PlayRoundAnim` finds the round's entry and starts a routine
 * that waits out its delay, plays the first clip and queues the rest.
 */
#include "targets/motion/round_animation.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "framework/scene/kiln_anim_utility.h"
#include "targets/motion/pausable_wait.h"

#include <algorithm>

void RoundAnimation::Info::describe(engine::Fields& fields) {
    fields("round", round)("clips", clips)("speed", speed)("delay", delay);
}

void RoundAnimation::describe(engine::Fields& fields) {
    fields("rounds", rounds)("IsPause", IsPause);
}

void RoundAnimation::awake() {
    animation = node().get<engine::Animation>();
    if (animation)
        animation->playAutomatically = false;
}

void RoundAnimation::PlayRoundAnim(int round) {
    // The first entry for a round wins; a round without one plays nothing.
    const auto info = std::ranges::find(rounds, round, &Info::round);
    if (info != rounds.end())
        startRoutine(play(*info));
}

// Takes `info` by value, so the routine has its own copy throughout the wait.
engine::Routine RoundAnimation::play(Info info) {
    co_yield pausableWait(info.delay, [this] { return IsPause; });
    // A clip that runs backwards starts from its end.
    const float from = info.speed > 0 ? 0.0f : 1.0f;
    bool queued = false;
    for (const std::shared_ptr<engine::AnimationClip>& clip : info.clips) {
        if (!clip)
            continue;
        // Empty entries are skipped before this, so the first real clip is the one not queued.
        KilnAnimUtility::SafePlay(animation.get(), clip->name(), info.speed, from, queued);
        queued = true;
    }
}
