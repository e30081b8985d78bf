#pragma once

// How the states of a clip player become the pose of its tree. Only the animation service includes this.

#include "engine/animation/animation_state.h"
#include "engine/animation/field_slot.h"
#include "engine/scene/node.h"

#include <array>
#include <map>

namespace engine {

/// Works out and writes what the states of one player drive on the tree below its node.
///
/// Each thing that a track drives (a node's position, or one element of it, a switch, a component's field)
/// is a channel, on which the current state and the one fading out blend. The current state fades in over
/// the one fading out where both drive a channel, and over the pose that the fade began from where only it
/// does. A channel that only the state fading out drives follows it.
class Poser {
public:
    enum class Role { Current, Outgoing };

    explicit Poser(Node& root) : root(&root) {}

    /// Notes what `state` drives at its present time, to be written by `apply`.
    void drive(const AnimationState& state, Role role);
    /// How far the current state has faded in, from 0 to 1.
    void setWeight(float share) { weight = share; }
    /// Remembers the present values of what `state` drives, for it to fade in from.
    void beginFade(const AnimationState& state);
    /// Writes what was driven since the last time, then calls `afterAnimated` of each component written to.
    void apply();

    /// Poses the tree as `state` has it, at once.
    void pose(const AnimationState& state);
    /// Puts back what clips have driven and `state` does not, as it was before the first of them drove it.
    void restoreAllBut(const AnimationState& state);

private:
    using Property = AnimationTrack::Property;

    struct Channel {
        Property property;
        Ref<Node> node;
        Ref<Component> component;
        FieldSlot slot;
        std::optional<int> axis;
        Vec4 original; ///< Before any clip drove it.
        Vec4 from;     ///< When the present fade began.
        std::array<Vec4, 2> values;
        std::array<bool, 2> driven{};

        bool isAlive() const { return node && (property != Property::Field || component); }
        bool isDiscrete() const;
        Vec4 read() const;
        void write(Vec4 value) const;
        Vec4 blend(Vec4 under, Vec4 over, float share) const;
    };

    /// The channel of each track of a clip, or -1 for one whose node or component is not there (yet).
    struct Binding {
        std::shared_ptr<const AnimationClip> clip; ///< Held, so that its address stays its own.
        std::vector<int> channels;
    };

    const std::vector<int>& bind(const AnimationState& state);
    int channelFor(const AnimationTrack& track);
    /// Writes the channels and tells the components, whose list it fills.
    void write(int index, Vec4 value, std::vector<Ref<Component>>& written);

    Ref<Node> root;
    std::vector<Channel> channels;
    std::map<const AnimationClip*, Binding> bindings;
    float weight = 1;
};

} // namespace engine
