#pragma once

#include "engine/animation/animation_clip.h"

#include <string_view>

namespace engine {

/// A test of one parameter of an animator. A bool is 1 for true and 0 for false.
struct AnimatorCondition {
    std::string parameter;
    int value = 1;
};

/// A way out of a state, or out of any state.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> when;   ///< All must hold.
    std::vector<AnimatorCondition> unless; ///< None may hold.
    bool atEnd = false;                    ///< Only once the clip has come to an end.
    float fade = 0;                        ///< Seconds.
};

/// A named state of a controller: a clip, perhaps, and the ways out of it.
struct AnimatorControllerState {
    std::string name;
    std::shared_ptr<AnimationClip> clip; ///< Null for a state that drives nothing.
    float speed = 1;
    std::optional<WrapMode> wrap; ///< The clip's own when left out.
    std::vector<AnimatorTransition> transitions;
};

/// The state machine that an `Animator` plays, read from an ".animator.json". See docs/content/animation.md.
class AnimatorController final : public Asset {
public:
    /// Puts back, on entering a state, what the others drove and it does not.
    bool restore = false;

    /// Throws when the file does not fit, saying where; a transition to a state that is not there, too.
    void read(const FieldReader& reader);

    /// The first is the entry.
    const std::vector<AnimatorControllerState>& states() const { return allStates; }
    /// Null when there is none.
    const AnimatorControllerState* state(std::string_view name) const;
    /// Tried before the present state's own transitions.
    const std::vector<AnimatorTransition>& anyState() const { return fromAnyState; }

private:
    std::vector<AnimatorControllerState> allStates;
    std::vector<AnimatorTransition> fromAnyState;
};

/// The loader of ".animator.json".
std::shared_ptr<Asset> loadAnimatorController(AssetFile& file);

} // namespace engine
