/*
 * Wraps clip animations so that callers may pass a missing animation or an unknown state name. The
 * play methods look up a state, set it up and report its length, and the named ones fall back to
 * the default clip. Pausing sets the speeds to 0 and records the old ones in `Status`, which
 * resuming reads and empties. That map is shared by all animations and keyed by state identity, so
 * a pause that is never resumed leaves its entries there.
 */
#include "framework/scene/kiln_anim_utility.h"

#include "engine/animation/animation.h"

namespace {

engine::AnimationState* firstState(const engine::Animation& animation) {
    const std::vector<engine::AnimationState*> states = animation.states();
    return states.empty() ? nullptr : states.front();
}

/// Plays the default clip, giving its length; 0 when there is none.
float playDefault(engine::Animation& animation) {
    const std::shared_ptr<engine::AnimationClip>& clip = animation.defaultClip();
    // A clip that does not start counts as 0 seconds, the same as no clip.
    if (!clip || !animation.play())
        return 0;
    return clip->length();
}

} // namespace

float KilnAnimUtility::SafePlay(engine::Animation* animation, std::string_view name) {
    if (!animation)
        return 0;
    engine::AnimationState* state = animation->state(name);
    if (!state)
        return playDefault(*animation);
    animation->play(name);
    return state->length();
}

float KilnAnimUtility::SafePlay(engine::Animation* animation, std::string_view name, float speed,
                                float normalizedTime, bool queued) {
    if (!animation)
        return 0;
    engine::AnimationState* state = animation->state(name);
    // The fallback ignores `speed`, `normalizedTime` and `queued`: the default clip starts at once
    // with its own settings.
    if (!state)
        return playDefault(*animation);
    state->speed = speed;
    state->setNormalizedTime(normalizedTime);
    if (queued)
        animation->playQueued(name);
    else
        animation->play(name);
    // The length is passed on as the state reports it, with nothing taken off for a later start or
    // for time spent in the queue.
    return state->length();
}

float KilnAnimUtility::SafePlayFirst(engine::Animation* animation, float speed, float normalizedTime) {
    engine::AnimationState* state = animation ? firstState(*animation) : nullptr;
    // Unlike the named versions, this one does not try the default clip when there are no states.
    if (!state)
        return 0;
    state->speed = speed;
    state->setNormalizedTime(normalizedTime);
    animation->play(state->name());
    return state->length();
}

std::optional<std::string> KilnAnimUtility::SafeFirstAc(engine::Animation* animation) {
    const engine::AnimationState* state = animation ? firstState(*animation) : nullptr;
    return state ? std::optional(state->name()) : std::nullopt;
}

void KilnAnimUtility::SafeStop(engine::Animation* animation) {
    if (animation)
        animation->stop();
}

// On a paused state this sets it moving again, but a later resume still puts back the speed
// recorded at the pause.
void KilnAnimUtility::SetSpeed(engine::Animation* animation, std::string_view name, float speed) {
    if (engine::AnimationState* state = animation ? animation->state(name) : nullptr)
        state->speed = speed;
}

void KilnAnimUtility::SetWrapMode(engine::Animation* animation, std::string_view name,
                                  engine::WrapMode mode) {
    if (engine::AnimationState* state = animation ? animation->state(name) : nullptr)
        state->wrapMode = mode;
}

void KilnAnimUtility::SafePause(engine::Animation* animation) {
    if (!animation)
        return;
    for (engine::AnimationState* state : animation->states()) {
        // A second pause must not take the 0 of the first for the speed to return to.
        Status.try_emplace(state->instanceId(), state->speed);
        state->speed = 0;
    }
}

float KilnAnimUtility::SafeResumeWithRemain(engine::Animation* animation) {
    if (!animation)
        return 0;
    float remain = 0;
    for (engine::AnimationState* state : animation->states()) {
        const auto paused = Status.find(state->instanceId());
        // A state that was not paused keeps its speed and does not count towards the result.
        if (paused == Status.end())
            continue;
        state->speed = paused->second;
        // Without this, the next pause would find the old entry and keep its outdated speed.
        Status.erase(paused);
        // Overwritten on each pass, not summed or compared: a last resumed state of 3 seconds
        // standing at 1.2 gives 1.8.
        remain = state->length() - state->time();
    }
    return remain;
}

void KilnAnimUtility::ResetPlay(engine::Animation* animation, std::string_view name) {
    // An unknown name leaves the animation untouched; there is no fallback to the default clip
    // here.
    if (!animation || !animation->state(name))
        return;
    animation->rewind(name);
    // Sampling has to follow the rewind, or it would take the pose of the old time.
    animation->sample(name);
    animation->stop();
    animation->play(name);
}

void KilnAnimUtility::Reset(engine::Animation* animation) {
    if (!animation)
        return;
    animation->stop();
    animation->rewind();
    animation->sample();
}

void KilnAnimUtility::Reset(engine::Animation* animation, std::string_view name) {
    // Checked before `stop`, so a wrong name does not interrupt what is playing.
    if (!animation || !animation->state(name))
        return;
    animation->stop();
    animation->rewind(name);
    animation->sample(name);
}
