#include "engine/animation/clip_player.h"

#include "engine/animation/poser.h"
#include "engine/assets/bound_action.h"
#include "engine/assets/fields.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {

/// The players that are running, in the order in which they began to.
std::vector<Ref<ClipPlayer>>& runningPlayers() {
    static std::vector<Ref<ClipPlayer>> all;
    return all;
}

/// Makes an event's call on the node that it names, from the node that plays the clip.
void send(const AnimationEvent& event, ClipPlayer& player) {
    Node* target = player.node().find(event.node);
    if (!target) {
        log::error("{}: an event at {} s calls \"{}\" on \"{}\", which is not there",
                   engine::describe(player), event.time, event.call, event.node);
        return;
    }
    try {
        BoundAction{nullptr, event.call, event.argument}.callOn(*target, event.argument);
    } catch (const std::exception& error) {
        log::error("{}: an event at {} s: {}", engine::describe(player), event.time, error.what());
    }
}

} // namespace

ClipPlayer::ClipPlayer() = default;
ClipPlayer::~ClipPlayer() = default;

void ClipPlayer::describe(Fields& fields) {
    fields("realTime", realTime);
}

void ClipPlayer::updateAll() {
    auto& all = runningPlayers();
    std::erase_if(all, [](const Ref<ClipPlayer>& player) { return !player || !player->isRunning(); });
    // A player that an event starts joins from the next frame on.
    const std::vector<Ref<ClipPlayer>> now = all;
    for (const Ref<ClipPlayer>& player : now)
        if (player && player->isRunning())
            guard(engine::describe(*player), [&] { player->updateOne(); });
}

void ClipPlayer::onEnable() {
    runningPlayers().emplace_back(this);
}

void ClipPlayer::onDisable() {
    switchTo(nullptr);
    std::erase_if(runningPlayers(), [this](const Ref<ClipPlayer>& player) { return player.get() == this; });
}

void ClipPlayer::updateOne() {
    animate(realTime ? time::realDelta() : time::delta());
    pose().apply();
    // An event may stop this player, or destroy it.
    const Ref<ClipPlayer> self(this);
    const std::vector<AnimationEvent> events = std::move(dueEvents);
    dueEvents.clear();
    for (const AnimationEvent& event : events)
        if (self)
            send(event, *self);
}

void ClipPlayer::switchTo(AnimationState* state, float fadeSeconds) {
    AnimationState* const was = current;
    AnimationState* const wasOutgoing = outgoing;
    if (state == was)
        return;
    const bool fades = state && fadeSeconds > 0;
    // A fade that another interrupts leaves both of its states: the new one fades in over the present pose.
    outgoing = fades && !wasOutgoing ? was : nullptr;
    current = state;
    fadeLength = fadeLeft = fades ? fadeSeconds : 0;
    if (fades)
        pose().beginFade(*state);
    for (AnimationState* left : {was, wasOutgoing})
        if (left && !isShowing(*left))
            left->setTime(0);
}

void ClipPlayer::dropOutgoing() {
    AnimationState* const left = outgoing;
    outgoing = nullptr;
    fadeLeft = 0;
    if (left && !isShowing(*left))
        left->setTime(0);
}

bool ClipPlayer::advance(float seconds) {
    if (!current)
        return false;
    float weight = 1;
    if (fadeLeft > 0) {
        fadeLeft -= std::abs(seconds);
        weight = fadeLeft > 0 ? 1 - fadeLeft / fadeLength : 1;
    }
    if (weight >= 1)
        dropOutgoing();
    if (AnimationState* fading = outgoing) {
        std::vector<AnimationEvent> unheard; // Only the state that is fading in speaks.
        fading->advance(seconds, unheard);
        pose().drive(*fading, Poser::Role::Outgoing);
    }
    const bool ended = current->advance(seconds, dueEvents);
    pose().drive(*current, Poser::Role::Current);
    pose().setWeight(weight);
    return ended;
}

Poser& ClipPlayer::pose() {
    if (!poser)
        poser = std::make_unique<Poser>(node());
    return *poser;
}

} // namespace engine
