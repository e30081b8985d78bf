/*
 * Walks the states of a controller. In each frame, animate begins if it has to, follows at most
 * one transition, advances the clip and notes whether it ended, which the next frame's transitions
 * test. Setters change only the parameters, so their effect waits for the next animate, while play
 * on a running animator acts at once. Both ways lead through enter, which places the playhead and
 * hands the state to ClipPlayer::switchTo.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animator_controller.h"
#include "engine/animation/poser.h"
#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace engine {
namespace {

/// What a state without a clip plays: nothing, ended from the start.
const std::shared_ptr<AnimationClip>& emptyClip() {
    // AnimationState takes its length straight from its clip, so a state needs one even when it
    // drives nothing.
    static const auto clip = std::make_shared<AnimationClip>();
    return clip;
}

} // namespace

void Animator::describe(Fields& fields) {
    ClipPlayer::describe(fields);
    fields("controller", controller)("speed", speed);
}

Animator::Parameter& Animator::parameter(std::string_view name) {
    // Looked up by view first, so a string is made only for a new name.
    const auto found = parameters.find(name);
    if (found != parameters.end())
        return found->second;
    return parameters.emplace(std::string(name), Parameter{}).first->second;
}

int Animator::valueOf(std::string_view name) const {
    const auto found = parameters.find(name);
    return found == parameters.end() ? 0 : found->second.value;
}

void Animator::setInteger(std::string_view name, int value) {
    Parameter& changed = parameter(name);
    // Setting the same value again is no news, so it does not fire an any-state transition a
    // second time.
    if (changed.value != value)
        changed.isNews = true;
    changed.value = value;
}

int Animator::getInteger(std::string_view name) const {
    return valueOf(name);
}

void Animator::setTrigger(std::string_view name) {
    Parameter& trigger = parameter(name);
    trigger.isTrigger = true;
    trigger.value = 1;
    trigger.isNews = true;
}

void Animator::play(std::string_view name) {
    if (!controller || !controller->state(name)) {
        log::error("{}: there is no state \"{}\" to play", engine::describe(*this), name);
        return;
    }
    // Nothing is playing yet, so the name waits for begin; a later call replaces it.
    if (justBegun || !isRunning()) {
        askedFor = name;
        return;
    }
    if (stateName() != name)
        enter(name, 0);
}

std::string_view Animator::stateName() const {
    const AnimationState* state = currentState();
    return state ? std::string_view(state->name()) : std::string_view();
}

void Animator::onDisable() {
    ClipPlayer::onDisable();
    justBegun = true;
    reachedEnd = false;
}

void Animator::animate(float seconds) {
    if (!controller)
        return;
    if (justBegun)
        begin();
    // At this point reachedEnd still tells of the frame before, or is false just after a state was
    // entered.
    followTransition(reachedEnd);
    // The scaled time also drives the fade: at speed 2, a fade of 0.2 s is over in 0.1 s.
    reachedEnd = advance(seconds * speed);
}

void Animator::begin() {
    justBegun = false;
    // A copy, because askedFor is cleared before enter reads the name.
    const std::string first = askedFor.empty() ? controller->states().front().name : askedFor;
    askedFor.clear();
    enter(first, 0);
}

// Speed and wrap mode are taken over only when the state is made; later calls return the same
// object, as playback needs a stable address.
AnimationState& Animator::stateFor(const AnimatorControllerState& entry) {
    auto& made = states[entry.name];
    if (!made) {
        made = std::make_unique<AnimationState>(entry.name, entry.clip ? entry.clip : emptyClip());
        made->speed = entry.speed;
        if (entry.wrap)
            made->wrapMode = *entry.wrap;
    }
    return *made;
}

void Animator::enter(std::string_view name, float fadeSeconds) {
    const AnimatorControllerState* entry = controller->state(name);
    if (!entry)
        return;
    AnimationState& state = stateFor(*entry);
    // Played backwards, a state starts at the end of its clip.
    state.setTime(state.speed * speed < 0 ? state.length() : 0);
    if (controller->restore)
        pose().restoreAllBut(state);
    // When the state is already current, switchTo returns at once, and setTime above is what
    // starts it over.
    switchTo(&state, fadeSeconds);
    reachedEnd = false;
}

bool Animator::followTransition(bool atEnd) {
    for (const AnimatorTransition& transition : controller->anyState())
        if (allows(transition, atEnd) && answersNews(transition)) {
            take(transition, true);
            return true;
        }
    const AnimatorControllerState* present = controller->state(stateName());
    if (!present)
        return false;
    for (const AnimatorTransition& transition : present->transitions)
        if (allows(transition, atEnd)) {
            take(transition, false);
            return true;
        }
    return false;
}

bool Animator::allows(const AnimatorTransition& transition, bool atEnd) const {
    if (transition.atEnd && !atEnd)
        return false;
    for (const AnimatorCondition& condition : transition.when)
        if (valueOf(condition.parameter) != condition.value)
            return false;
    for (const AnimatorCondition& condition : transition.unless)
        if (valueOf(condition.parameter) == condition.value)
            return false;
    return true;
}

// Keeps an any-state transition from firing in every frame while its conditions hold. With "hit"
// set to 1 it is taken once, and again only after "hit" has changed. A parameter that was never
// set counts as news; a transition without conditions has none and is not taken.
bool Animator::answersNews(const AnimatorTransition& transition) const {
    const auto isNews = [&](const AnimatorCondition& condition) {
        const auto found = parameters.find(condition.parameter);
        return found == parameters.end() || found->second.isNews;
    };
    return std::any_of(transition.when.begin(), transition.when.end(), isNews) ||
           std::any_of(transition.unless.begin(), transition.unless.end(), isNews);
}

void Animator::take(const AnimatorTransition& transition, bool fromAnyState) {
    // Only triggers under "when" are used up; one under "unless" stays set.
    for (const AnimatorCondition& condition : transition.when)
        if (Parameter& tested = parameter(condition.parameter); tested.isTrigger)
            tested.value = 0;
    if (fromAnyState) {
        for (const auto* conditions : {&transition.when, &transition.unless})
            for (const AnimatorCondition& condition : *conditions)
                parameter(condition.parameter).isNews = false;
    }
    // A transition to the present state starts it over.
    enter(transition.to, transition.fade);
}

} // namespace engine
