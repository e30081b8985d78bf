/*
 * Keeps a component's animation states by name and decides which one plays and what follows it.
 * Loading fills the list from "clips", then makes sure that the default clip has a state. Playing
 * goes through crossFade(), which looks the name up and hands the state to switchTo(); animate()
 * moves time on and, at an end, starts the next queued state or stops. The list owns the states
 * while the queue only refers to them, so an entry may have no state left when its turn comes.
 */
#include "engine/animation/animation.h"

#include "engine/animation/poser.h"
#include "engine/assets/fields.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

/// The name of a state whose clip has none, as a clip written out in place has not.
constexpr std::string_view unnamedState = "default";

// Two unnamed clips in one list both come out as "default", so the second takes the first one's
// place.
std::string stateNameFor(const AnimationClip& clip, std::string name) {
    if (!name.empty())
        return name;
    return clip.name().empty() ? std::string(unnamedState) : clip.name();
}

/// Applies the "wrap" and "speed" of an entry of "clips" to its state; `clip` has been read already.
void tune(AnimationState& state, const FieldReader& entry) {
    // An entry that is no record is the clip itself and has nothing to tune.
    if (!entry.isRecord())
        return;
    for (const auto& [name, value] : entry.members())
        if (name == "wrap")
            readField(state.wrapMode, value);
        else if (name == "speed")
            state.speed = static_cast<float>(value.number());
        else if (name != "clip")
            value.fail("a state has only \"clip\", \"wrap\" and \"speed\"");
}

// Null when the entry gives null for its clip; read() then adds no state.
std::shared_ptr<AnimationClip> clipOf(const FieldReader& entry) {
    std::shared_ptr<AnimationClip> clip;
    if (entry.isRecord()) {
        for (const auto& [name, value] : entry.members())
            if (name == "clip")
                readField(clip, value);
    } else {
        readField(clip, entry);
    }
    return clip;
}

bool namesClip(const FieldReader& entry) {
    if (!entry.isRecord())
        return true;
    const auto members = entry.members();
    return std::any_of(members.begin(), members.end(),
                       [](const auto& member) { return member.first == "clip"; });
}

} // namespace

// The list of states

Animation::StateList& Animation::StateList::operator=(const StateList& other) {
    // Without this, clear() would destroy the very states about to be copied.
    if (this == &other)
        return *this;
    all.clear();
    for (const auto& state : other.all) {
        // The copy shares the clip but not the playhead. A new state takes its wrap mode from the
        // clip, so a tuned one has to be carried over.
        AnimationState& copy = put(state->clip(), state->name());
        copy.speed = state->speed;
        copy.wrapMode = state->wrapMode;
    }
    return *this;
}

void Animation::StateList::read(const FieldReader& reader) {
    // A missing clip has been logged where it was named, and leaves no state.
    const auto add = [&](const FieldReader& entry, std::string name) {
        if (!namesClip(entry)) {
            AnimationState* known = find(name);
            if (!known)
                entry.fail(fmt::format("there is no state \"{}\" to tune: give it a \"clip\"", name));
            tune(*known, entry);
        } else if (std::shared_ptr<AnimationClip> clip = clipOf(entry)) {
            // Tuning comes after put(), because the new state starts with the clip's own wrap
            // mode, which "wrap" then overrides.
            tune(put(clip, stateNameFor(*clip, std::move(name))), entry);
        }
    };
    if (reader.isRecord()) {
        for (const auto& [name, entry] : reader.members())
            add(entry, name);
        return;
    }
    for (const FieldReader& entry : reader.elements()) {
        // A list gives no state names, so an entry without a clip could not say which state it
        // tunes.
        if (!namesClip(entry))
            entry.fail("an entry of a list of clips needs a \"clip\"");
        add(entry, {});
    }
}

AnimationState* Animation::StateList::find(std::string_view name) const {
    for (const auto& state : all)
        if (state->name() == name)
            return state.get();
    return nullptr;
}

// Names stay unique because a state of the same name is replaced where it stands, keeping its
// place in the order. The old state is destroyed, and pointers to it with it; pointers to the
// others stay good when the vector grows, as it holds them by unique_ptr.
AnimationState& Animation::StateList::put(std::shared_ptr<AnimationClip> clip, std::string name) {
    auto made = std::make_unique<AnimationState>(name, std::move(clip));
    for (auto& state : all)
        if (state->name() == name) {
            state = std::move(made);
            return *state;
        }
    return *all.emplace_back(std::move(made));
}

// The component

void Animation::describe(Fields& fields) {
    ClipPlayer::describe(fields);
    fields("clip", mainClip)("clips", list)("playAutomatically", playAutomatically);
}

// If a state from "clips" already has this very clip, it is kept with its tuning.
void Animation::afterLoad() {
    if (mainClip)
        setDefaultClip(mainClip);
}

AnimationState& Animation::addClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip)
        throw std::invalid_argument("a state needs a clip");
    // Settled before the clip is moved: within one call, the move could come first and leave no
    // clip to take the name from.
    std::string stateName = stateNameFor(*clip, std::move(name));
    return list.put(std::move(clip), std::move(stateName));
}

void Animation::setDefaultClip(std::shared_ptr<AnimationClip> clip) {
    mainClip = std::move(clip);
    if (mainClip && !defaultState())
        addClip(mainClip);
}

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> all;
    all.reserve(list.all.size());
    for (const auto& state : list.all)
        all.push_back(state.get());
    return all;
}

// Compares clips by identity, not by name or content, and takes the first state that matches.
AnimationState* Animation::defaultState() const {
    for (const auto& state : list.all)
        if (mainClip && state->clip() == mainClip)
            return state.get();
    return nullptr;
}

bool Animation::play() {
    const AnimationState* state = defaultState();
    return state && play(state->name());
}

// The name is checked first, so an unknown one leaves the queue and the playing state as they
// were. A state that is playing already keeps its playhead; with a fade time given, a blend under
// way goes on too.
bool Animation::crossFade(std::string_view name, float seconds) {
    AnimationState* state = list.find(name);
    if (!state)
        return false;
    queue.clear();
    if (state == currentState()) {
        if (seconds <= 0)
            dropOutgoing();
    } else {
        switchTo(state, seconds);
    }
    return true;
}

bool Animation::playQueued(std::string_view name) {
    AnimationState* state = list.find(name);
    if (!state)
        return false;
    if (!isPlaying())
        return play(name);
    // The time is noted now because the playhead may move before the state's turn. Queued at 0.4
    // s, it starts at 0.4 s even if it has been rewound since.
    queue.push_back({state, state->time()});
    return true;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* state = currentState();
    return state && state->name() == name;
}

void Animation::stop() {
    queue.clear();
    switchTo(nullptr);
}

// Entries that have lost their state go too. If the named state is the playing one, the whole
// queue is forgotten: with A playing and B queued, stop("A") does not start B.
void Animation::stop(std::string_view name) {
    std::erase_if(queue, [&](const Queued& queued) { return !queued.state || queued.state->name() == name; });
    if (isPlaying(name))
        stop();
}

// setTime() also marks the playhead as just placed, so an event at time 0 counts on the next move.
void Animation::rewind() {
    for (const auto& state : list.all)
        state->setTime(0);
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* state = list.find(name))
        state->setTime(0);
}

void Animation::sample() {
    if (const AnimationState* playing = currentState()) {
        pose().pose(*playing);
        return;
    }
    // Backwards, so that the state added first is posed last and overwrites the others.
    for (auto state = list.all.rbegin(); state != list.all.rend(); ++state)
        pose().pose(**state);
}

void Animation::sample(std::string_view name) {
    if (const AnimationState* state = list.find(name))
        pose().pose(*state);
}

void Animation::onEnable() {
    ClipPlayer::onEnable();
    if (playAutomatically && !isPlaying())
        play();
}

void Animation::onDisable() {
    queue.clear();
    ClipPlayer::onDisable();
}

void Animation::animate(float seconds) {
    if (!isPlaying())
        return;
    if (!advance(seconds))
        return;
    // A waiting state takes over whatever the wrap mode. With none waiting only a `Once` clip is
    // stopped; the others stay current.
    if (!queue.empty())
        playNextQueued();
    else if (currentState()->wrapMode == WrapMode::Once)
        switchTo(nullptr);
}

// Skips entries whose state is gone. If that empties the queue, the current state stays.
void Animation::playNextQueued() {
    while (!queue.empty()) {
        // A copy, since erasing the front destroys the entry.
        const Queued next = queue.front();
        queue.erase(queue.begin());
        if (!next.state)
            continue;
        next.state->setTime(next.time);
        switchTo(next.state);
        return;
    }
}

} // namespace engine
