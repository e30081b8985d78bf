#pragma once

#include "engine/scene/scene.h"

/// The base of a component that the scene has one of. A second one destroys its whole node as it wakes.
template <class T>
class LumoSingleton : public engine::Component {
public:
    /// Finds the one in the scene, or makes it on a node named "_" and its class name.
    /// Another thread may ask only while it exists.
    static T& Instance() {
        if (!Instance_noneCreate())
            _instance = engine::Node::create("_" + engine::shortTypeName(typeid(T))).add<T>();
        return *_instance;
    }

    /// Null when the scene has none.
    static T* Instance_noneCreate() {
        if (!_instance)
            _instance = engine::scene::findFirst<T>();
        return _instance;
    }

protected:
    /// Runs in the one that stays.
    virtual void OnAwake() {}

    /// Moves its node under the one tagged "Global", if there is one, to outlive the scene with it.
    void joinGlobalNode() {
        if (engine::Node* global = engine::scene::findWithTag("Global"))
            node().setParent(global);
    }

private:
    void awake() final {
        if (_instance && _instance.get() != this) {
            // At once: the rest of the node does not wake, and nothing of it runs in this frame.
            node().destroyNow();
            return;
        }
        _instance = static_cast<T*>(this);
        OnAwake();
    }

    static inline engine::Ref<T> _instance;
};
