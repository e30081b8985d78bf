#pragma once

#include "engine/core/object.h"
#include "engine/scene/routine.h"

#include <string>
#include <string_view>

namespace engine {

class Fields;
class Node;

/// One piece of a node's behaviour. Its node owns it; everything else holds a `Ref`.
///
/// A component needs a public default constructor, in which it has no node yet. Those of a template that
/// has not been instantiated never wake.
class Component : public Object {
public:
    Node& node() const { return *owner; }

    bool isEnabled() const { return enabled; }
    void setEnabled(bool value);
    /// Enabled, awake, and on a node that is active in the scene: between `onEnable` and `onDisable`.
    bool isRunning() const { return running; }

    /// Removes the component from its node at the end of the frame.
    void destroy();
    /// At once, as `Node::destroyNow` is, and freed at the end of the frame.
    void destroyNow();

    /// Runs the routine's first step at once and the rest over later frames, until it ends, the component
    /// is destroyed or its node is deactivated. Nothing runs on an inactive node.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle) { handle.stop(); }
    void stopAllRoutines();

    /// Makes a delayed call after `seconds` of game time, active node or not. The call dies with the
    /// component, so it may capture `this`.
    void invoke(std::string name, float seconds, std::function<void()> call);
    void cancelInvoke(std::string_view name);

    /// Lists what content may set and what a copy takes along. An override calls its base's first.
    virtual void describe(Fields&) {}
    /// Runs before the fields are copied from this component.
    virtual void beforeSave() {}
    /// Runs when every field of the whole template or copy has been set, before anything in it wakes. It
    /// runs in templates too, so it must not reach into the scene.
    virtual void afterLoad() {}
    /// Runs after a clip has written to the fields.
    virtual void afterAnimated() {}

protected:
    /// Once, when its node is first active in the scene, enabled or not.
    virtual void awake() {}
    virtual void onEnable() {}
    /// Once, before its first update.
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    /// Only if it has woken.
    virtual void onDestroy() {}

    /// Its own node has moved to another parent.
    virtual void onParentChanged() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

private:
    friend class Node;
    friend class World;
    friend class TreeCopier;

    Node* owner = nullptr;
    std::unique_ptr<Component> (*makeAnother)() = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool running = false;
    bool started = false;
    bool listed = false;
    bool dying = false;
    bool hasRunRoutines = false;
    bool retired = false; ///< Its destruction has begun.
};

using ComponentFactory = std::unique_ptr<Component> (*)();

template <class T>
std::unique_ptr<Component> makeComponent() {
    return std::make_unique<T>();
}

/// Lets content name a kind of component.
void registerComponent(std::string name, ComponentFactory factory);

/// Registers each class under its own name, without its namespace.
template <class... Kinds>
void registerComponents() {
    (registerComponent(shortTypeName(typeid(Kinds)), makeComponent<Kinds>), ...);
}

} // namespace engine
