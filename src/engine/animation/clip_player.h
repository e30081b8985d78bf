#pragma once

#include "engine/animation/animation_state.h"
#include "engine/scene/component.h"

namespace engine {

class Poser;

/// What `Animation` and `Animator` share: it plays one state at a time on the tree below its node, fading
/// over from the one before. It moves once a frame, after the updates and tweens.
class ClipPlayer : public Component {
public:
    ClipPlayer();
    ~ClipPlayer() override;

    /// Ignores slow motion.
    bool realTime = false;

    void describe(Fields& fields) override;

    /// The animation step of a frame.
    static void updateAll();

protected:
    void onEnable() override;
    void onDisable() override;

    /// Null when nothing plays.
    AnimationState* currentState() const { return current; }
    bool isShowing(const AnimationState& state) const { return &state == current || &state == outgoing; }
    /// Makes `state`, or nothing, the current one. A state that has gone out of view is rewound.
    void switchTo(AnimationState* state, float fadeSeconds = 0);
    /// Ends the fade at once: the state fading out leaves the pose.
    void dropOutgoing();
    /// Moves the states on and works out the pose. True when the current one has reached an end.
    bool advance(float seconds);

    /// The pose being worked out; the scene gets it after `animate`.
    Poser& pose();

private:
    virtual void animate(float seconds) = 0;

    void updateOne();

    std::unique_ptr<Poser> poser;
    Ref<AnimationState> current;
    Ref<AnimationState> outgoing;
    float fadeLength = 0;
    float fadeLeft = 0;
    std::vector<AnimationEvent> dueEvents;
};

} // namespace engine
