#pragma once

#include "engine/animation/clip_player.h"

namespace engine {

/// Plays clips by name. An operation on a name that it does not have does nothing, or gives false.
///
/// A state starts from wherever its playhead is, and is rewound when it stops. Switching the node or the
/// component off stops everything.
class Animation final : public ClipPlayer {
public:
    static constexpr float defaultFadeSeconds = 0.3f;

    /// Plays the default clip whenever the component is switched on with nothing playing.
    bool playAutomatically = true;

    void describe(Fields& fields) override;
    void afterLoad() override;

    /// Adds a state under `name`, or under the clip's own name, in place of any other of that name.
    AnimationState& addClip(std::shared_ptr<AnimationClip> clip, std::string name = {});

    const std::shared_ptr<AnimationClip>& defaultClip() const { return mainClip; }
    /// Adds the clip too, if no state has it.
    void setDefaultClip(std::shared_ptr<AnimationClip> clip);

    /// Null when there is none.
    AnimationState* state(std::string_view name) const { return list.find(name); }
    /// In the order added.
    std::vector<AnimationState*> states() const;

    /// Plays the default clip.
    bool play();
    /// Stops the others and forgets the queue. A state that is playing already just goes on.
    bool play(std::string_view name) { return crossFade(name, 0); }
    /// The same, blending over from the present pose.
    bool crossFade(std::string_view name, float seconds = defaultFadeSeconds);
    /// Plays the state, from where its playhead is now, when those before it have ended.
    bool playQueued(std::string_view name);

    bool isPlaying() const { return currentState() != nullptr; }
    bool isPlaying(std::string_view name) const;

    /// Stopping leaves the pose as it is.
    void stop();
    void stop(std::string_view name);
    void rewind();
    void rewind(std::string_view name);

    /// Poses the tree at once as the playing state has it; with none playing, as all states have it, the
    /// earlier ones having the last word.
    void sample();
    /// The same for one state, playing or not.
    void sample(std::string_view name);

private:
    /// The field "clips". Reading adds to it, so a template can tune the states that its model brought.
    struct StateList {
        StateList& operator=(const StateList& other);
        void read(const FieldReader& reader);
        AnimationState* find(std::string_view name) const;
        AnimationState& put(std::shared_ptr<AnimationClip> clip, std::string name);

        std::vector<std::unique_ptr<AnimationState>> all;
    };

    struct Queued {
        Ref<AnimationState> state;
        float time;
    };

    void onEnable() override;
    void onDisable() override;
    void animate(float seconds) override;

    AnimationState* defaultState() const;
    void playNextQueued();

    StateList list;
    std::shared_ptr<AnimationClip> mainClip;
    std::vector<Queued> queue;
};

} // namespace engine
