#pragma once

// The engine's own view of the scene. Only the engine includes this.

#include "engine/scene/node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One routine that a component runs, with what it waits for. It is also the operation that its handle
/// gives, which is done once the routine has ended or was stopped.
struct RoutineHandle::Run final : Operation {
    Routine routine;
    Ref<Component> owner;
    int resumeFrame = 0;
    double resumeAt = 0; ///< Game time.
    std::shared_ptr<const Operation> awaited;
    bool stopped = false;
    bool ended = false;
    /// Its own step is running, so a stop has to wait until the step has yielded.
    bool resuming = false;

    bool isDone() const override { return ended || stopped; }
    void stop();
    /// Drops the routine's frame, and with it whatever the routine holds.
    void end();
};

/// The running scene: the unseen stage that owns the top nodes, the components that take part in the
/// frame, and the frame's phases in their order. The engine makes one and it lives as long as the engine.
class World {
public:
    World();
    /// Destroys every node, as a quit does: components that woke hear `onDisable` and `onDestroy`.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running engine. Throws when no engine runs.
    static World& current();
    static bool exists();

    /// The unseen node whose children are the top of the scene.
    Node& stage();

    /// Moves a tree that is in no scene to the end of `parent`'s children, or to the top. What is active
    /// in it wakes, parents first, before this returns.
    Node& place(std::unique_ptr<Node> tree, Node* parent = nullptr);

    /// Destroys at once the top nodes that are not kept across scenes, as loading a scene that replaces does.
    void clearScene();

    // The phases of one frame, in the order in which the engine calls them.

    /// `fixedUpdate` of every running component, for one fixed step.
    void fixedUpdate();
    /// `start` of every running component that has not yet started.
    void startNewComponents();
    void update();
    /// The calls of `Component::invoke` and `Node::destroy(seconds)` that are due.
    void runDelayedCalls();
    /// One step of each routine whose wait is over.
    void runRoutines();
    void lateUpdate();
    /// What `destroy` asked for during the frame.
    void destroyDoomed();
    /// Frees what was destroyed since the last call. The engine calls it when no callback of the scene runs.
    void freeDestroyed();

    void pause(bool paused);
    void quit();

private:
    friend class Node;
    friend class Component;

    struct DelayedCall {
        /// Empty for a call that no component owns, as a timed destruction.
        std::optional<Ref<Component>> owner;
        std::string name;
        double due = 0; ///< Game time.
        std::function<void()> call;
        bool cancelled = false;
    };

    /// `awake` once, then `onEnable` when the component is enabled.
    void wake(Component& component);
    void enable(Component& component);
    void disable(Component& component);
    /// Everything a destroyed component leaves behind, and its `onDestroy` if it woke.
    void retire(Component& component);
    /// Takes a component out of the frame without a word to it, as when its node is deleted outright.
    void forget(Component& component);
    void unlist(Component& component);

    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutines(Component& owner);
    void step(RoutineHandle::Run& run);

    void invoke(std::optional<Ref<Component>> owner, std::string name, float seconds,
                std::function<void()> call);
    void cancelInvoke(const Component& owner, std::string_view name);
    void cancelAllInvokes(const Component& owner);

    void doom(Node& node);
    void doom(Component& component);
    /// Keeps what `destroyNow` took out of the scene, already dead to every `Ref`, until `freeDestroyed`:
    /// whoever called it may be a component in it, and its `this` stays valid until its callback returns.
    void park(std::unique_ptr<Node> tree);
    void park(std::unique_ptr<Component> component);

    /// Calls `method` of every running component that has started, in the order in which they began to run.
    void forEachStarted(void (Component::*method)());
    void tellWoken(const std::function<void(Component&)>& tell);
    void dropStopped();

    std::unique_ptr<Node> stageNode;
    /// In the order in which they were enabled; a component that stops running leaves a null until the
    /// phase that walks the list is over.
    std::vector<Component*> running;
    std::vector<std::shared_ptr<RoutineHandle::Run>> routines;
    std::vector<std::shared_ptr<DelayedCall>> delayed;
    std::vector<Ref<Node>> doomedNodes;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<std::unique_ptr<Node>> parkedNodes;
    std::vector<std::unique_ptr<Component>> parkedComponents;
};

/// The kind of component that content names, or null.
ComponentFactory findComponentKind(std::string_view name);

/// A component as the log names it: its kind and the path of its node.
std::string describe(const Component& component);

/// For the engine: runs what `atNextFrame` queued before this call.
void runQueuedWork();

} // namespace engine
