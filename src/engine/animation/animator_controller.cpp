/*
 * Turns the JSON of a controller into states and transitions, and looks states up by name. Each
 * reader function handles one level of the file and refuses keys that it does not know, so a
 * misspelt key is an error and not a silent default. Targets are checked once everything is read,
 * because a transition may name a state that comes later.
 */
#include "engine/animation/animator_controller.h"

#include "engine/assets/fields.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Each member is one test, with the parameter's name as its key. Bools become 1 or 0, as in
// Animator::setBool, so true and 1 test the same thing.
std::vector<AnimatorCondition> readConditions(const FieldReader& reader) {
    std::vector<AnimatorCondition> conditions;
    for (const auto& [name, value] : reader.members()) {
        AnimatorCondition& condition = conditions.emplace_back();
        condition.parameter = name;
        if (value.isBool())
            condition.value = value.boolean() ? 1 : 0;
        else if (value.isNumber())
            condition.value = static_cast<int>(detail::readInteger(value, INT32_MIN, INT32_MAX));
        else
            value.fail("a parameter is tested against true, false or a whole number");
    }
    return conditions;
}

AnimatorTransition readTransition(const FieldReader& reader) {
    AnimatorTransition transition;
    for (const auto& [name, value] : reader.members()) {
        if (name == "to")
            transition.to = value.text();
        else if (name == "when")
            transition.when = readConditions(value);
        else if (name == "unless")
            transition.unless = readConditions(value);
        else if (name == "atEnd")
            transition.atEnd = value.boolean();
        else if (name == "fade")
            transition.fade = static_cast<float>(value.number());
        else
            value.fail("a transition has only \"to\", \"when\", \"unless\", \"atEnd\" and \"fade\"");
    }
    // An empty "to" counts as a missing one. The other keys may be left out: the transition then
    // has no conditions, does not wait for the end and does not fade.
    if (transition.to.empty())
        reader.fail("a transition needs \"to\"");
    return transition;
}

std::vector<AnimatorTransition> readTransitions(const FieldReader& reader) {
    std::vector<AnimatorTransition> transitions;
    for (const FieldReader& element : reader.elements())
        transitions.push_back(readTransition(element));
    return transitions;
}

// What is left out keeps its default: a null clip, speed 1 and no wrap mode, in which case
// Animator leaves the mode of its AnimationState alone.
AnimatorControllerState readState(std::string name, const FieldReader& reader) {
    AnimatorControllerState state{std::move(name)};
    for (const auto& [key, value] : reader.members()) {
        if (key == "clip")
            readField(state.clip, value);
        else if (key == "speed")
            state.speed = static_cast<float>(value.number());
        else if (key == "wrap")
            readField(state.wrap, value);
        else if (key == "transitions")
            state.transitions = readTransitions(value);
        else
            value.fail("a state has only \"clip\", \"speed\", \"wrap\" and \"transitions\"");
    }
    return state;
}

} // namespace

// States are kept in the order in which the reader gives them, and that order matters, since the
// first one is the entry.
void AnimatorController::read(const FieldReader& reader) {
    for (const auto& [name, value] : reader.members()) {
        if (name == "states") {
            for (const auto& [stateName, body] : value.members())
                allStates.push_back(readState(stateName, body));
        } else if (name == "anyState") {
            fromAnyState = readTransitions(value);
        } else if (name == "restore") {
            restore = value.boolean();
        } else {
            value.fail("a controller has only \"states\", \"anyState\" and \"restore\"");
        }
    }
    // Animator::begin takes the front of this list without a check.
    if (allStates.empty())
        reader.fail("a controller needs at least one state");
    const auto checkTargets = [&](const std::vector<AnimatorTransition>& transitions, std::string_view from) {
        for (const AnimatorTransition& transition : transitions)
            if (!state(transition.to))
                reader.fail(fmt::format("{} leads to \"{}\", which is no state", from, transition.to));
    };
    // This has to follow the loop above, since "anyState" may be read before "states".
    checkTargets(fromAnyState, "anyState");
    for (const AnimatorControllerState& each : allStates)
        checkTargets(each.transitions, fmt::format("the state \"{}\"", each.name));
}

// Returns the first match, so a second state of the same name is not reached. The pointer goes
// into allStates and holds only while that list does not change.
const AnimatorControllerState* AnimatorController::state(std::string_view name) const {
    for (const AnimatorControllerState& each : allStates)
        if (each.name == name)
            return &each;
    return nullptr;
}

std::shared_ptr<Asset> loadAnimatorController(AssetFile& file) {
    auto controller = std::make_shared<AnimatorController>();
    readJson(file, [&](const FieldReader& reader) { controller->read(reader); });
    return controller;
}

} // namespace engine
