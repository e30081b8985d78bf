#pragma once

#include "engine/scene/component.h"

/// The base of a component that can be reached from anywhere while it lives. The last to wake is the one.
template <class T>
class VolatileLumoSingleton : public engine::Component {
public:
    /// Null when there is none.
    static T* Instance_noneCreate() { return _instance; }

protected:
    virtual void OnAwaken() {}
    /// Does not run during shut-down.
    virtual void OnDestroyed() {}

private:
    void awake() final {
        _instance = static_cast<T*>(this);
        OnAwaken();
    }

    void onApplicationQuit() final { _is_quit = true; }

    void onDestroy() final {
        _instance = nullptr;
        if (!_is_quit)
            OnDestroyed();
    }

    static inline T* _instance = nullptr;
    bool _is_quit = false;
};
