#pragma once

// The engine's own view of the scene. Only the engine includes this.

#include "engine/scene/node.h"

#include <memory>
#include <string_view>

namespace engine {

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

    void pause(bool paused);
    void quit();
};

/// The kind of component that content names, or null.
ComponentFactory findComponentKind(std::string_view name);

} // namespace engine
