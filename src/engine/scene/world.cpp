/*
 * Holds the live scene and runs the phases of its frame. Nodes hang below a hidden stage; a
 * component that is awake and enabled enters `running`, the list that the update phases walk.
 * Callbacks may create, disable or destroy things as they run, so the loops that call them go by
 * index or over a separate list, and an exception ends just the callback that threw it.
 * Destruction has stages: `doom` notes a request, `destroyDoomed` carries it out, and parked
 * objects keep their memory until `freeDestroyed`.
 */
#include "engine/scene/world.h"

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/time.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

World* currentWorld = nullptr;

// As a local static the map is built on first use, so components can register during static
// initialisation in whatever order that runs. `std::less<>` allows lookup by `string_view` without
// making a string.
std::map<std::string, ComponentFactory, std::less<>>& componentKinds() {
    static std::map<std::string, ComponentFactory, std::less<>> kinds;
    return kinds;
}

/// Runs one callback of a component; an exception ends that callback only.
template <class Callback>
void callOn(Component& component, const Callback& callback) {
    // The callback may destroy its own component, so this is tested before `describe` asks for the
    // component's node.
    const Ref<Component> alive(&component);
    try {
        callback();
    } catch (...) {
        reportException(alive ? describe(component) : "a component that destroyed itself");
    }
}

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
// Not every compiler deduces an aggregate's arguments yet.
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace

std::string describe(const Component& component) {
    const std::string kind = shortTypeName(typeid(component));
    return fmt::format("{} on \"{}\"", kind, component.node().path());
}

// Registering a name again with the same factory does nothing; a different factory throws, and the
// first one stays.
void registerComponent(std::string name, ComponentFactory factory) {
    const auto [known, added] = componentKinds().try_emplace(std::move(name), factory);
    if (!added && known->second != factory)
        throw std::invalid_argument(fmt::format("two kinds of component are named \"{}\"", known->first));
}

ComponentFactory findComponentKind(std::string_view name) {
    const auto& kinds = componentKinds();
    const auto found = kinds.find(name);
    return found == kinds.end() ? nullptr : found->second;
}

World::World() : stageNode(std::make_unique<Node>("")) {
    if (currentWorld)
        throw std::logic_error("there is a world already");
    stageNode->isStage = true;
    stageNode->active = true;
    currentWorld = this;
}

World::~World() {
    // What throws as the scene goes is reported, and nothing of it outlives the world.
    guard("the closing scene", [this] {
        std::vector<Ref<Node>> tops;
        for (Node* top : stageNode->children())
            tops.emplace_back(top);
        for (const Ref<Node>& top : tops)
            if (top)
                top->destroyNow();
        routines.clear();
        delayed.clear();
        stageNode.reset();
        freeDestroyed();
    });
    // Cleared last, so that `onDisable` and `onDestroy` can still reach `World::current` while the
    // scene goes.
    currentWorld = nullptr;
}

World& World::current() {
    if (!currentWorld)
        throw std::logic_error("no engine is running, so there is no scene");
    return *currentWorld;
}

bool World::exists() {
    return currentWorld != nullptr;
}

Node& World::stage() {
    return *stageNode;
}

Node& World::place(std::unique_ptr<Node> tree, Node* parent) {
    if (!tree)
        throw std::invalid_argument("no tree to place in the scene");
    if (tree->owner || tree->isStage)
        throw std::invalid_argument(fmt::format("\"{}\" is in a tree already", tree->path()));
    Node& placed = (parent ? *parent : *stageNode).adopt(std::move(tree));
    placed.refreshActive();
    return placed;
}

void World::clearScene() {
    // Gathered first, because `destroyNow` changes the stage's children, and one node's
    // `onDestroy` may destroy another in the list.
    std::vector<Ref<Node>> doomed;
    for (const auto& top : stageNode->childNodes)
        if (!top->keptAcrossScenes)
            doomed.emplace_back(top.get());
    for (const Ref<Node>& top : doomed)
        if (top)
            top->destroyNow();
}

// Waking and sleeping

void World::wake(Component& component) {
    const Ref<Component> alive(&component);
    if (!component.awoken) {
        // Set before the call, so that neither a nested wake nor an `awake` that throws leads to a
        // second `awake`.
        component.awoken = true;
        callOn(component, [&] { component.awake(); });
    }
    // A disabled component is awoken too, but goes no further. `awake` may also have destroyed the
    // component or switched its node off, so everything is checked after it.
    if (alive && component.enabled && !component.retired && component.owner->active)
        enable(component);
}

void World::enable(Component& component) {
    if (component.running)
        return;
    // The state is complete before `onEnable`, so a component that disables itself there is
    // unlisted properly and hears `onDisable`.
    component.running = true;
    component.listed = true;
    running.push_back(&component);
    callOn(component, [&] { component.onEnable(); });
}

void World::disable(Component& component) {
    if (!component.running)
        return;
    component.running = false;
    unlist(component);
    callOn(component, [&] { component.onDisable(); });
}

// The order matters: the component leaves the frame and hears `onDisable`, then its routines stop,
// and `onDestroy` comes last. One that never woke hears neither.
void World::retire(Component& component) {
    disable(component);
    stopRoutines(component);
    cancelAllInvokes(component);
    if (component.awoken)
        callOn(component, [&] { component.onDestroy(); });
}

// Unlike `retire`, this leaves delayed calls queued; `runDelayedCalls` drops them once the owner's
// `Ref` is dead.
void World::forget(Component& component) {
    component.running = false;
    unlist(component);
    stopRoutines(component);
}

void World::unlist(Component& component) {
    if (component.listed) {
        component.listed = false;
        // Erasing here would shift entries under a phase that walks the list by index. The null
        // holds the place until `dropStopped`; a component enabled again meanwhile is appended at
        // the end.
        std::ranges::replace(running, &component, nullptr);
    }
}

// The phases of a frame

void World::forEachStarted(void (Component::*method)()) {
    // Components that begin to run during the phase wait for the next frame.
    for (std::size_t i = 0, count = running.size(); i < count; ++i)
        if (Component* component = running[i]; component && component->started)
            callOn(*component, [&] { (component->*method)(); });
    dropStopped();
}

void World::fixedUpdate() {
    forEachStarted(&Component::fixedUpdate);
}

void World::startNewComponents() {
    // What a `start` wakes starts in this frame as well.
    for (std::size_t i = 0; i < running.size(); ++i)
        if (Component* component = running[i]; component && !component->started) {
            // Set first, so that a `start` that throws is not repeated. A component disabled
            // before its turn keeps this false and starts once it runs again.
            component->started = true;
            callOn(*component, [&] { component->start(); });
        }
    dropStopped();
}

void World::update() {
    forEachStarted(&Component::update);
}

void World::lateUpdate() {
    forEachStarted(&Component::lateUpdate);
}

void World::dropStopped() {
    std::erase(running, nullptr);
}

// Delayed calls

void World::invoke(std::optional<Ref<Component>> owner, std::string name, float seconds,
                   std::function<void()> call) {
    delayed.push_back(std::make_shared<DelayedCall>(DelayedCall{
        std::move(owner), std::move(name), time::now() + static_cast<double>(seconds), std::move(call)}));
}

void World::cancelInvoke(const Component& owner, std::string_view name) {
    for (const auto& entry : delayed)
        if (entry->owner && entry->owner->get() == &owner && entry->name == name)
            entry->cancelled = true;
}

void World::cancelAllInvokes(const Component& owner) {
    for (const auto& entry : delayed)
        if (entry->owner && entry->owner->get() == &owner)
            entry->cancelled = true;
}

void World::runDelayedCalls() {
    const double now = time::now();
    // Due entries leave `delayed` before the first of them runs, so a call that queues another
    // with 0 seconds has it run in the next pass, not in this one.
    std::vector<std::shared_ptr<DelayedCall>> due;
    std::erase_if(delayed, [&](const std::shared_ptr<DelayedCall>& entry) {
        // An unset `owner` means that no component owns the call; a set one with a dead `Ref`
        // means that its component is gone, and the entry goes too.
        if (entry->cancelled || (entry->owner && !*entry->owner))
            return true;
        if (entry->due > now)
            return false;
        due.push_back(entry);
        return true;
    });
    // With game time at 5, calls due at 4.9 and 4.2 run as 4.2, then 4.9. Equal times keep the
    // order in which they were queued.
    std::ranges::stable_sort(due, [](const auto& a, const auto& b) { return a->due < b->due; });
    // A call may cancel the ones after it, or destroy their component.
    for (const auto& entry : due) {
        if (entry->cancelled)
            continue;
        if (!entry->owner) {
            guard("a delayed call", entry->call);
        } else if (Component* owner = entry->owner->get()) {
            callOn(*owner, entry->call);
        }
    }
}

// Routines

RoutineHandle World::startRoutine(Component& owner, Routine routine) {
    if (!routine)
        return {};
    if (!owner.owner || !owner.owner->isActive() || owner.retired) {
        log::warning("{} cannot start a routine: its node is not active", describe(owner));
        return {};
    }
    auto run = std::make_shared<RoutineHandle::Run>();
    run->routine = std::move(routine);
    run->owner = Ref<Component>(&owner);
    owner.hasRunRoutines = true;
    // Listed before its first step, so that `stopRoutines` finds it if that step destroys the
    // owner. The step runs before the caller gets the handle, so a routine that does not wait has
    // ended by then.
    routines.push_back(run);
    step(*run);
    return RoutineHandle(run);
}

void World::stopRoutines(Component& owner) {
    if (!owner.hasRunRoutines)
        return;
    owner.hasRunRoutines = false;
    for (std::size_t i = 0; i < routines.size(); ++i) {
        const auto run = routines[i];
        if (run->owner.get() == &owner)
            run->stop();
    }
}

void World::step(RoutineHandle::Run& run) {
    bool waiting = false;
    run.resuming = true;
    try {
        waiting = run.routine.resume();
    } catch (...) {
        reportException(run.owner ? describe(*run.owner) : "a routine of a component that is gone");
    }
    run.resuming = false;
    // `waiting` is still false after an exception, so a routine that threw ends here, like one
    // that finished, was stopped during its step or lost its owner.
    if (!waiting || run.stopped || !run.owner) {
        run.end();
        return;
    }
    const int frame = time::frameCount();
    const double now = time::now();
    // By default the routine goes on in the next frame; the visit below can tighten that. In frame
    // 10 at time 2, `Frames` of 3 means frame 13, `Frames` of 0 counts as 1, and `Seconds` of 0.5
    // means time 2.5, but frame 11 at the earliest.
    run.resumeFrame = frame + 1;
    run.resumeAt = now;
    run.awaited.reset();
    std::visit(Overloaded{
                   [&](Frames frames) { run.resumeFrame = frame + std::max(frames.count, 1); },
                   [&](Seconds seconds) { run.resumeAt = now + static_cast<double>(seconds.count); },
                   [&](const std::shared_ptr<const Operation>& operation) { run.awaited = operation; },
               },
               run.routine.waitingFor());
}

void World::runRoutines() {
    const int frame = time::frameCount();
    const double now = time::now();
    // Routines that start during the pass have run their first step already.
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        const auto run = routines[i];
        // Ended runs stay in the list until the walk is over, so that the indexes keep their
        // meaning.
        if (run->ended)
            continue;
        if (!run->owner) {
            run->end();
            continue;
        }
        const bool due =
            frame >= run->resumeFrame && now >= run->resumeAt && (!run->awaited || run->awaited->isDone());
        if (due)
            step(*run);
    }
    std::erase_if(routines, [](const auto& run) { return run->ended; });
}

// Destruction

void World::doom(Node& node) {
    doomedNodes.emplace_back(&node);
}

void World::doom(Component& component) {
    doomedComponents.emplace_back(&component);
}

void World::destroyDoomed() {
    // What an `onDestroy` dooms goes in this frame too.
    while (!doomedComponents.empty() || !doomedNodes.empty()) {
        // Taking the list out lets an `onDestroy` doom more without disturbing the walk. What was
        // doomed twice has a dead `Ref` the second time and is skipped.
        const auto components = std::exchange(doomedComponents, {});
        for (const Ref<Component>& component : components)
            if (component)
                component->destroyNow();
        const auto nodes = std::exchange(doomedNodes, {});
        for (const Ref<Node>& node : nodes)
            if (node)
                node->destroyNow();
    }
}

void World::park(std::unique_ptr<Node> tree) {
    parkedNodes.push_back(std::move(tree));
}

void World::park(std::unique_ptr<Component> component) {
    parkedComponents.push_back(std::move(component));
}

void World::freeDestroyed() {
    // A destructor that destroys something else parks it again, so go round until nothing is left.
    while (!parkedComponents.empty() || !parkedNodes.empty()) {
        // Moved to a temporary first, so that a destructor which parks something adds to a fresh
        // list, not to the one being cleared.
        std::exchange(parkedComponents, {}).clear();
        std::exchange(parkedNodes, {}).clear();
    }
}

// The application

void World::tellWoken(const std::function<void(Component&)>& tell) {
    // Components that are disabled or on inactive nodes are told too, if they woke. They are
    // gathered first because a callback may change the tree.
    std::vector<Ref<Component>> woken;
    stageNode->forEach([&](Node& node) {
        for (const auto& component : node.ownComponents)
            if (component->awoken && !component->retired)
                woken.emplace_back(component.get());
    });
    for (const Ref<Component>& component : woken)
        if (component)
            callOn(*component, [&] { tell(*component); });
}

void World::pause(bool paused) {
    tellWoken([paused](Component& component) { component.onApplicationPause(paused); });
}

void World::quit() {
    tellWoken([](Component& component) { component.onApplicationQuit(); });
}

} // namespace engine
