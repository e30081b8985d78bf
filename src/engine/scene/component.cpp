/*
 * Carries out a component's requests to be enabled, destroyed or called later, mostly by passing
 * them to the current world. Destruction marks the component first, then retires it, takes it off
 * its node and hands it to the world to be freed.
 */
#include "engine/scene/component.h"

#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace engine {

void Component::setEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    // In these cases only the flag changes.
    if (!owner || !owner->isActive() || !awoken || retired)
        return;
    World& world = World::current();
    if (value)
        world.enable(*this);
    else
        world.disable(*this);
}

void Component::destroy() {
    if (dying || retired)
        return;
    dying = true;
    if (World::exists())
        World::current().doom(*this);
    else
        destroyNow();
}

void Component::destroyNow() {
    if (retired)
        return;
    // Set before the world is told, so a callback that destroys the component again returns at
    // once.
    retired = true;
    dying = true;
    if (World::exists())
        World::current().retire(*this);
    if (!owner)
        return;
    auto& list = owner->ownComponents;
    // Looked up only after retiring, since whatever ran there may have changed the list.
    const auto self =
        std::ranges::find_if(list, [this](const auto& component) { return component.get() == this; });
    if (self == list.end())
        return;
    // Without a world, this pointer frees the component on return, so no member may be used after
    // it.
    std::unique_ptr<Component> detached = std::move(*self);
    list.erase(self);
    if (World::exists()) {
        // Its own callback may be the caller, so it is freed once no callback runs.
        expire();
        World::current().park(std::move(detached));
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    return World::current().startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (hasRunRoutines && World::exists())
        World::current().stopRoutines(*this);
}

void Component::invoke(std::string name, float seconds, std::function<void()> call) {
    World::current().invoke(Ref<Component>(this), std::move(name), seconds, std::move(call));
}

void Component::cancelInvoke(std::string_view name) {
    if (World::exists())
        World::current().cancelInvoke(*this, name);
}

} // namespace engine
