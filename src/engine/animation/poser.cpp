/*
 * Carries the values of clips to nodes and components. bind ties each track to a channel, which
 * stands for one property of one target; drive stores sampled values there, and apply blends and
 * writes them. Between drive and apply nothing in the scene changes. States that drive the same
 * property share a channel, which is what lets one fade into the other.
 */
#include "engine/animation/poser.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The constructor takes w first, while the vector keeps it last.
Quat quaternionOf(Vec4 value) {
    return {value.w, value.x, value.y, value.z};
}

Vec4 vectorOf(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

/// `value` with whole turns added or taken away, so that it lies within half a turn of `near`.
float nearestTurn(float value, float near) {
    // For 350 near 10, the quotient is about -0.94 and rounds to -1, which gives -10.
    return value + 360 * std::round((near - value) / 360);
}

template <class Vector>
Vector withElements(Vector to, Vec4 value, std::optional<int> axis) {
    for (int index = 0; index < static_cast<int>(Vector::length()); ++index)
        if (!axis || *axis == index)
            to[index] = value[index];
    return to;
}

} // namespace

bool Poser::Channel::isDiscrete() const {
    return property == Property::Active || (property == Property::Field && slot.isDiscrete());
}

Vec4 Poser::Channel::read() const {
    switch (property) {
    case Property::Position: return Vec4(node->localPosition(), 0);
    case Property::Rotation: return vectorOf(node->localRotation());
    case Property::EulerAngles: return Vec4(node->localEulerAngles(), 0);
    case Property::Scale: return Vec4(node->localScale(), 0);
    case Property::Active: return Vec4(node->isActiveSelf() ? 1.0f : 0.0f);
    case Property::Field: return slot.read(*component);
    }
    return {};
}

void Poser::Channel::write(Vec4 value) const {
    switch (property) {
    case Property::Position: node->setLocalPosition(withElements(node->localPosition(), value, axis)); break;
    // The axis is ignored, as one element of a quaternion is no rotation by itself. Sampled values
    // may be off unit length, hence the normalizing.
    case Property::Rotation: node->setLocalRotation(glm::normalize(quaternionOf(value))); break;
    case Property::EulerAngles:
        node->setLocalEulerAngles(axis ? withElements(node->localEulerAngles(), value, axis) : Vec3(value));
        break;
    case Property::Scale: node->setLocalScale(withElements(node->localScale(), value, axis)); break;
    case Property::Active: node->setActive(value[axis.value_or(0)] >= 0.5f); break;
    case Property::Field: slot.write(*component, value, axis); break;
    }
}

// Mixes two values, with share 0 giving under and 1 giving over exactly. Discrete values change
// sides at one half.
Vec4 Poser::Channel::blend(Vec4 under, Vec4 over, float share) const {
    if (share >= 1)
        return over;
    if (share <= 0)
        return under;
    if (isDiscrete())
        return share >= 0.5f ? over : under;
    if (property == Property::Rotation)
        return vectorOf(glm::slerp(quaternionOf(under), quaternionOf(over), share));
    // Takes the short way round: from 350 to 10, under becomes -10 and the halfway point is 0, not
    // 180.
    if (property == Property::EulerAngles)
        for (int index = 0; index < 3; ++index)
            under[index] = nearestTurn(under[index], over[index]);
    return under + (over - under) * share;
}

// Bindings are kept by clip, so states with the same clip share one. A track without a living
// channel, marked -1 when nothing was found, is looked up again on each call, so a target that
// appears later is picked up.
const std::vector<int>& Poser::bind(const AnimationState& state) {
    Binding& binding = bindings[state.clip().get()];
    if (!binding.clip) {
        binding.clip = state.clip();
        binding.channels.assign(state.clip()->tracks().size(), -1);
    }
    const auto& tracks = binding.clip->tracks();
    for (std::size_t index = 0; index < tracks.size(); ++index) {
        int& channel = binding.channels[index];
        if (channel < 0 || !channels[channel].isAlive())
            channel = channelFor(tracks[index]);
    }
    return binding.channels;
}

// Gives -1 when the node, the component or the field is not there. Of several components with the
// same type name, the first is taken.
int Poser::channelFor(const AnimationTrack& track) {
    Node* node = root ? root->find(track.path) : nullptr;
    if (!node)
        return -1;
    Component* component = nullptr;
    FieldSlot slot;
    if (track.property == Property::Field) {
        for (int index = 0; index < node->componentCount() && !component; ++index)
            if (Component& candidate = node->component(index);
                shortTypeName(typeid(candidate)) == track.component)
                component = &candidate;
        const std::optional<FieldSlot> found =
            component ? FieldSlot::find(*component, track.field) : std::nullopt;
        if (!found)
            return -1;
        slot = *found;
    }
    // The axis is part of the match: a track for x alone and one for the whole vector get separate
    // channels.
    const auto same = std::find_if(channels.begin(), channels.end(), [&](const Channel& each) {
        return each.isAlive() && each.node.get() == node && each.property == track.property &&
               each.component.get() == component && each.slot == slot && each.axis == track.axis;
    });
    if (same != channels.end())
        return static_cast<int>(same - channels.begin());
    Channel& made = channels.emplace_back(Channel{track.property, node, component, slot, track.axis});
    // Read before this channel is first written, so original holds what restoreAllBut puts back
    // later.
    made.original = made.from = made.read();
    return static_cast<int>(channels.size() - 1);
}

// If two tracks of a clip share a channel, the later one wins.
void Poser::drive(const AnimationState& state, Role role) {
    const std::vector<int>& bound = bind(state);
    const auto& tracks = state.clip()->tracks();
    const float time = state.time();
    const auto slot = static_cast<std::size_t>(role);
    for (std::size_t index = 0; index < tracks.size(); ++index)
        if (bound[index] >= 0) {
            Channel& channel = channels[bound[index]];
            channel.values[slot] = tracks[index].valueAt(time);
            channel.driven[slot] = true;
        }
}

// Notes the present values as the start of the fade. apply uses them where no outgoing state
// drives the channel, as when one fade interrupts another.
void Poser::beginFade(const AnimationState& state) {
    for (const int index : bind(state))
        if (index >= 0)
            channels[index].from = channels[index].read();
}

// Collects each component once, however many of its fields are written, so that the callers can
// notify it once at the end.
void Poser::write(int index, Vec4 value, std::vector<Ref<Component>>& written) {
    const Channel& channel = channels[index];
    channel.write(value);
    if (Component* component = channel.component.get())
        if (std::none_of(written.begin(), written.end(), [&](const auto& each) { return each == component; }))
            written.emplace_back(component);
}

void Poser::apply() {
    constexpr auto current = static_cast<std::size_t>(Role::Current);
    constexpr auto outgoing = static_cast<std::size_t>(Role::Outgoing);
    std::vector<Ref<Component>> written;
    // By index: writing a switch wakes components, and one of them may pose its own tree through this one.
    for (std::size_t index = 0; index < channels.size(); ++index) {
        // A copy, because the next line clears the flags that are still tested below.
        const Channel channel = channels[index];
        channels[index].driven = {};
        if (!channel.isAlive() || (!channel.driven[current] && !channel.driven[outgoing]))
            continue;
        // With only the current state driving, from 0 to 8 at weight 0.25 gives 2. With only the
        // outgoing one, its value is written in full. With neither, the channel keeps what it last
        // had.
        const Vec4 under = channel.driven[outgoing] ? channel.values[outgoing] : channel.from;
        const Vec4 value = channel.driven[current] ? channel.blend(under, channel.values[current], weight)
                                                   : channel.values[outgoing];
        write(static_cast<int>(index), value, written);
    }
    // Notified after all the writes, so a component sees the whole pose. The references are tested
    // because an earlier call may have destroyed a later component.
    for (const Ref<Component>& component : written)
        if (component && component->isAlive())
            component->afterAnimated();
}

// Puts one state into the scene at once and at full weight, then brings back the weight of a fade
// that may be under way.
void Poser::pose(const AnimationState& state) {
    const float was = weight;
    weight = 1;
    drive(state, Role::Current);
    apply();
    weight = was;
}

void Poser::restoreAllBut(const AnimationState& state) {
    const std::vector<int>& bound = bind(state);
    // Sized after bind, which may add channels. The loop below stops at this size, so channels
    // added by its own writes are left alone.
    std::vector<bool> kept(channels.size());
    for (const int index : bound)
        if (index >= 0)
            kept.at(index) = true;
    std::vector<Ref<Component>> written;
    for (std::size_t index = 0; index < kept.size(); ++index)
        if (!kept[index] && channels[index].isAlive())
            write(static_cast<int>(index), channels[index].original, written);
    for (const Ref<Component>& component : written)
        if (component)
            component->afterAnimated();
}

} // namespace engine
