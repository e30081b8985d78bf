/*
 * Turns the JSON of a clip into ordered tracks and events, and works out a track's value at a
 * given moment. For each track, read() has readDriven() settle what is driven and readKeys() read
 * the keys; addTrack() and addEvent() then keep things in order of time and stretch the clip's
 * length. valueAt() relies on that order for its search. Input that does not fit is reported
 * through fail() on the reader of the part concerned. readField() builds a clip from a record in
 * place or fetches one as an asset.
 */
#include "engine/animation/animation_clip.h"

#include "engine/animation/field_slot.h"
#include "engine/assets/fields.h"
#include "engine/core/text.h"
#include "engine/math/color.h"
#include "engine/math/rotation.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

// Finds the keys on either side of the time and blends them by the later key's easing. With 10 at
// 1 s and 20 at 3 s, eased `Linear`, 1.5 s is a share of 0.25 and gives 12.5.
Vec4 AnimationTrack::valueAt(float time) const {
    if (keys.empty())
        return {};
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The returns above leave only times strictly between the first and last key, so there is a
    // key on both sides. The one found is later than `time` and the one before it is not, so the
    // division below is never by zero. Of several keys at one moment, the last becomes `before`.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float when, const Key& key) { return when < key.time; });
    const Key& before = *(after - 1);
    if (!after->easing || property == Property::Active)
        return before.value;
    const float share = ease(*after->easing, (time - before.time) / (after->time - before.time));
    if (property == Property::Rotation) {
        // Quat takes w first, while the keys hold it last.
        const Quat from(before.value.w, before.value.x, before.value.y, before.value.z);
        const Quat to(after->value.w, after->value.x, after->value.y, after->value.z);
        const Quat between = glm::slerp(from, to, share);
        return {between.x, between.y, between.z, between.w};
    }
    // Each element moves by itself, so angles from 0 to 720 make two full turns.
    return before.value + (after->value - before.value) * share;
}

void AnimationClip::addTrack(AnimationTrack track) {
    if (track.keys.empty())
        throw std::invalid_argument(fmt::format("the track of \"{}\" has no keys", track.path));
    // valueAt() searches by time and needs this order. The sort is stable, so two keys at one time
    // keep theirs, which decides the value before and after the jump.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    seconds = std::max(seconds, track.keys.back().time);
    allTracks.push_back(std::move(track));
}

void AnimationClip::addEvent(AnimationEvent event) {
    seconds = std::max(seconds, event.time);
    // The place found is behind any events of the same time, so those stay in the order added.
    const auto place =
        std::upper_bound(allEvents.begin(), allEvents.end(), event.time,
                         [](float when, const AnimationEvent& each) { return when < each.time; });
    allEvents.insert(place, std::move(event));
}

namespace {

using Property = AnimationTrack::Property;

struct BuiltIn {
    std::string_view name;
    Property property;
};

// A "rotation" in a file is in degrees, so read() makes no `Rotation` track; quaternion keys come
// in through addTrack().
constexpr std::array<BuiltIn, 4> builtIns{{
    {"position", Property::Position},
    {"rotation", Property::EulerAngles},
    {"scale", Property::Scale},
    {"active", Property::Active},
}};

// The place of the letter in either set: "y" and "g" both give 1. An empty piece or a longer word
// gives none.
std::optional<int> axisNamed(std::string_view letter) {
    for (const std::string_view letters : {"xyzw", "rgba"})
        if (letter.size() == 1 && letters.find(letter.front()) != std::string_view::npos)
            return static_cast<int>(letters.find(letter.front()));
    return std::nullopt;
}

/// A component of the kind named, made only to list its fields.
std::unique_ptr<Component> specimen(const std::string& kind, const FieldReader& where) {
    const ComponentFactory factory = findComponentKind(kind);
    if (!factory)
        where.fail(fmt::format("there is no kind of component named \"{}\"", kind));
    return factory();
}

/// Reads what a key such as "rotation.z" or "Image.color.a" drives into `track`.
void readDriven(const std::string& key, AnimationTrack& track, const FieldReader& where) {
    const std::vector<std::string> pieces = split(key, '.');
    const auto builtIn = std::find_if(builtIns.begin(), builtIns.end(),
                                      [&](const BuiltIn& each) { return each.name == pieces.front(); });
    // Where an element's letter would stand: after one piece for a built-in name, after two for
    // Component.field.
    std::size_t axisPiece = 1;
    int size = 3;
    if (builtIn != builtIns.end()) {
        track.property = builtIn->property;
        size = track.property == Property::Active ? 1 : 3;
    } else {
        if (pieces.size() < 2 || pieces[0].empty() || pieces[1].empty())
            where.fail(
                fmt::format("\"{}\" is neither position, rotation, scale, active nor Component.field", key));
        track.property = Property::Field;
        track.component = pieces[0];
        track.field = pieces[1];
        // Looking the field up on a throwaway component makes a misspelt name fail on loading, and
        // gives the size that the axis is checked against.
        const std::unique_ptr<Component> sample = specimen(track.component, where);
        const std::optional<FieldSlot> slot = FieldSlot::find(*sample, track.field);
        if (!slot)
            where.fail(fmt::format("{} has no number, bool, vector or colour field \"{}\"", track.component,
                                   track.field));
        size = slot->size();
        axisPiece = 2;
    }
    if (pieces.size() > axisPiece + 1)
        where.fail(fmt::format("\"{}\" has too many parts", key));
    // "rotation.z" gives axis 2, within the size of 3. "rotation.w" gives 3 and fails, and so does
    // "active.x", since a single value has no elements to name.
    if (pieces.size() == axisPiece + 1) {
        track.axis = axisNamed(pieces[axisPiece]);
        if (!track.axis || *track.axis >= size || size == 1)
            where.fail(fmt::format("\"{}\" names no element of what it drives", key));
    }
}

/// One number fills a whole vector; a list leaves w, or alpha, at 1 when it stops short of it.
Vec4 readValue(const FieldReader& reader) {
    if (reader.isBool())
        return Vec4(reader.boolean() ? 1.0f : 0.0f);
    // Filling all four lets a track of one axis find the number wherever it looks: 90 for
    // "rotation.z" is read as (90, 90, 90, 90).
    if (reader.isNumber())
        return Vec4(static_cast<float>(reader.number()));
    if (reader.isText()) {
        const std::optional<Color> color = Color::parse(reader.text());
        if (!color)
            reader.fail(
                fmt::format("\"{}\" is no colour: write \"#rrggbb\" or \"#rrggbbaa\"", reader.text()));
        return color->vector();
    }
    if (reader.isList()) {
        const std::vector<FieldReader> elements = reader.elements();
        if (elements.empty() || elements.size() > 4)
            reader.fail("a value is a list of 1 to 4 numbers");
        // So [2, 3] becomes (2, 3, 0, 1).
        Vec4 value{0, 0, 0, 1};
        for (std::size_t index = 0; index < elements.size(); ++index)
            value[static_cast<int>(index)] = static_cast<float>(elements[index].number());
        return value;
    }
    reader.fail("expected a number, a bool, a colour or a list of numbers");
}

// An empty result is a proper answer, the jump of "Step"; an unknown name fails instead.
std::optional<Easing> readEasing(const FieldReader& reader) {
    const std::string& name = reader.text();
    if (name == "Step")
        return std::nullopt;
    if (const std::optional<Easing> easing = enumFromName<Easing>(name))
        return easing;
    reader.fail(fmt::format("\"{}\" is no easing: write Linear, Step, or one of Quad, Sine, Cubic, Quart, "
                            "Quint, Expo, Circ and Back followed by In, Out, InOut or OutIn",
                            name));
}

/// A list of lists is keys; anything else is one value that holds throughout.
bool isKeyList(const FieldReader& reader) {
    if (!reader.isList())
        return false;
    const std::vector<FieldReader> elements = reader.elements();
    // [0, 1, 0] is one value, while [[0, 1], [2, 5]] is two keys. An empty list does not count as
    // keys, so readValue() gets it and turns it down.
    return !elements.empty() && std::all_of(elements.begin(), elements.end(),
                                            [](const FieldReader& each) { return each.isList(); });
}

std::vector<AnimationTrack::Key> readKeys(const FieldReader& reader, std::optional<Easing> defaultEasing,
                                          bool steps) {
    std::vector<AnimationTrack::Key> keys;
    if (!isKeyList(reader)) {
        // One key is enough for a constant, as valueAt() gives it for times before and after
        // alike.
        keys.push_back({0, readValue(reader), defaultEasing});
        return keys;
    }
    for (const FieldReader& element : reader.elements()) {
        const std::vector<FieldReader> parts = element.elements();
        if (parts.size() != 2 && parts.size() != 3)
            element.fail("a key is [time, value] or [time, value, easing]");
        AnimationTrack::Key key{static_cast<float>(parts[0].number()), readValue(parts[1]), defaultEasing};
        if (parts.size() == 3)
            key.easing = readEasing(parts[2]);
        // This comes after the key's own easing has been read, so stepping wins over it: there is
        // nothing halfway between true and false.
        if (steps || parts[1].isBool())
            key.easing.reset();
        // Equal times pass, and make a jump. With keys at 0, 1, 1 and 2 s, the value heads for the
        // second key until 1 s, and from 1 s on sets out from the third.
        if (!keys.empty() && key.time < keys.back().time)
            element.fail("the keys must go forward in time");
        keys.push_back(key);
    }
    return keys;
}

// An event carries its argument as text, so bools and numbers are written out here.
std::string readArgument(const FieldReader& reader) {
    if (reader.isText())
        return reader.text();
    if (reader.isBool())
        return reader.boolean() ? "true" : "false";
    return fmt::format("{}", reader.number());
}

// What the event leaves out keeps its default: time 0 and the node ".".
AnimationEvent readEvent(const FieldReader& reader) {
    AnimationEvent event;
    for (const auto& [name, value] : reader.members()) {
        if (name == "time")
            event.time = static_cast<float>(value.number());
        else if (name == "node")
            event.node = value.text();
        else if (name == "call")
            event.call = value.text();
        else if (name == "argument")
            event.argument = readArgument(value);
        else
            value.fail("an event has only \"time\", \"node\", \"call\" and \"argument\"");
    }
    // An event without "call" has an empty one and is caught here too. The failure is put to the
    // whole event, as there may be no "call" to point at.
    if (event.call.find('.') == std::string::npos)
        reader.fail(fmt::format("the call \"{}\" should be written \"Component.action\"", event.call));
    return event;
}

} // namespace

// Adds to the tracks and events already there. When it throws, those read up to then stay in the
// clip.
void AnimationClip::read(const FieldReader& reader) {
    // The clip's own easing comes first, whatever the order in which the file gives it.
    std::optional<Easing> defaultEasing = Easing::Linear;
    for (const auto& [name, value] : reader.members())
        if (name == "ease")
            defaultEasing = readEasing(value);
    float atLeast = 0;
    for (const auto& [name, value] : reader.members()) {
        if (name == "wrap") {
            readField(wrapMode, value);
        } else if (name == "length") {
            atLeast = static_cast<float>(value.number());
        } else if (name == "tracks") {
            for (const auto& [path, driven] : value.members())
                for (const auto& [key, keys] : driven.members()) {
                    AnimationTrack track;
                    track.path = path;
                    // This goes before the keys, because the property found here decides whether
                    // they step.
                    readDriven(key, track, keys);
                    track.keys = readKeys(keys, defaultEasing, track.property == Property::Active);
                    addTrack(std::move(track));
                }
        } else if (name == "events") {
            for (const FieldReader& event : value.elements())
                addEvent(readEvent(event));
        } else if (name != "ease") {
            value.fail("a clip has only \"wrap\", \"ease\", \"length\", \"tracks\" and \"events\"");
        }
    }
    // "length" can only lengthen the clip: 2 with a last key at 3 s still gives 3 s, while 2 with
    // a last key at 1 s holds the end for another second.
    seconds = std::max(seconds, atLeast);
}

void readField(std::shared_ptr<AnimationClip>& clip, const FieldReader& reader) {
    if (reader.isNull()) {
        clip = nullptr;
    } else if (reader.isRecord()) {
        // A new clip at each reading, so two records written alike still give two separate clips.
        clip = std::make_shared<AnimationClip>();
        clip->read(reader);
    } else {
        // The cast checks nothing itself; it counts on asset() having been asked for this type.
        clip = std::static_pointer_cast<AnimationClip>(reader.asset(typeid(AnimationClip)));
    }
}

// Goes through the same read() as a clip written in place, so both forms take the same fields.
std::shared_ptr<Asset> loadClip(AssetFile& file) {
    auto clip = std::make_shared<AnimationClip>();
    readJson(file, [&](const FieldReader& reader) { clip->read(reader); });
    return clip;
}

} // namespace engine
