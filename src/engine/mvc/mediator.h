#pragma once

#include "engine/core/object.h"
#include "engine/mvc/notification.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace engine::mvc {

/// Stands between a screen and the rest of the game: it hears notifications and works the screen.
/// Its callbacks may outlive it, so they hold a `Ref` to it.
class Mediator : public Object {
public:
    Mediator(std::string name, Ref<Node> view);

    const std::string& name() const { return registeredName; }
    /// The node of the screen that it works.
    const Ref<Node>& view() const { return screen; }

    /// The names of the notifications that it wants. Asked once, when it is registered.
    virtual std::vector<std::string_view> ListNotificationInterests() const = 0;
    virtual void HandleNotification(const Notification& notification) = 0;

    virtual void OnRegister() {}
    virtual void OnRemove() {}

private:
    std::string registeredName;
    Ref<Node> screen;
};

} // namespace engine::mvc
