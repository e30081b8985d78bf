#pragma once

#include "engine/animation/clip_player.h"

#include <map>

namespace engine {

class AnimatorController;
struct AnimatorControllerState;
struct AnimatorTransition;

/// Plays the states of an `AnimatorController`, and moves between them as its parameters change.
///
/// Parameters start at 0 or false, may be set at any time, and outlast being switched off. The states do
/// not: each time the animator is switched on, it begins at its entry state or at the one asked for.
class Animator final : public ClipPlayer {
public:
    /// Multiplies the speed of every state.
    float speed = 1;

    void describe(Fields& fields) override;

    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value) { setInteger(name, value); }
    bool getBool(std::string_view name) const { return getInteger(name) != 0; }
    /// A trigger stays set until a transition uses it.
    void setTrigger(std::string_view name);

    /// Goes straight to a state; one that is playing already just goes on. An unknown name is logged.
    void play(std::string_view stateName);
    /// Empty until it has begun.
    std::string_view stateName() const;

private:
    struct Parameter {
        int value = 0;
        bool isTrigger = false;
        bool isNews = true; ///< No any-state transition has answered its present value.
    };

    void onDisable() override;
    void animate(float seconds) override;

    Parameter& parameter(std::string_view name);
    int valueOf(std::string_view name) const;
    /// The state of that entry of the controller, made when first needed.
    AnimationState& stateFor(const AnimatorControllerState& entry);
    void begin();
    void enter(std::string_view name, float fadeSeconds);
    bool followTransition(bool atEnd);
    bool allows(const AnimatorTransition& transition, bool atEnd) const;
    bool answersNews(const AnimatorTransition& transition) const;
    void take(const AnimatorTransition& transition, bool fromAnyState);

    std::shared_ptr<AnimatorController> controller;
    std::map<std::string, Parameter, std::less<>> parameters;
    std::map<std::string, std::unique_ptr<AnimationState>, std::less<>> states;
    bool justBegun = true;
    std::string askedFor;    ///< The state to begin at, in place of the entry.
    bool reachedEnd = false; ///< The present state's clip came to an end in the last frame.
};

} // namespace engine
