#include "engine/mvc/facade.h"

#include "engine/mvc/mediator.h"

#include <algorithm>

namespace engine::mvc {

void Facade::RegisterCommand(std::string_view name, CommandFactory factory) {
    commands.insert_or_assign(std::string(name), std::move(factory));
}

void Facade::RegisterMediator(std::shared_ptr<Mediator> mediator) {
    if (!mediator)
        return;
    RemoveMediator(mediator->name());
    const std::vector<std::string_view> wanted = mediator->ListNotificationInterests();
    registrations.push_back({mediator, {wanted.begin(), wanted.end()}});
    mediator->OnRegister();
}

void Facade::RemoveMediator(std::string_view name) {
    const auto found = std::ranges::find(registrations, name,
                                         [](const Registration& entry) { return entry.mediator->name(); });
    if (found == registrations.end())
        return;
    // Held here until `OnRemove` returns; a delivery that is handing it a notification holds it as well.
    const std::shared_ptr<Mediator> removed = std::move(found->mediator);
    registrations.erase(found);
    removed->OnRemove();
}

Mediator* Facade::FindMediator(std::string_view name) const {
    const auto found = std::ranges::find(registrations, name,
                                         [](const Registration& entry) { return entry.mediator->name(); });
    return found == registrations.end() ? nullptr : found->mediator.get();
}

std::vector<std::weak_ptr<Mediator>> Facade::audienceOf(std::string_view name) const {
    std::vector<std::weak_ptr<Mediator>> audience;
    for (const Registration& entry : registrations)
        if (std::ranges::find(entry.interests, name) != entry.interests.end())
            audience.push_back(entry.mediator);
    return audience;
}

void Facade::SendNotification(std::string_view name, std::any body, std::string_view type) {
    const Notification notification{std::string(name), std::move(body), std::string(type)};
    // Who hears it is settled before anything runs: a mediator that the command registers does not.
    const std::vector<std::weak_ptr<Mediator>> audience = audienceOf(name);
    if (const auto command = commands.find(name); command != commands.end() && command->second) {
        // The factory is copied out, as the command may register another one under this name.
        const CommandFactory factory = command->second;
        if (const std::shared_ptr<Command> made = factory())
            made->Execute(notification);
    }
    for (const std::weak_ptr<Mediator>& listener : audience) {
        const std::shared_ptr<Mediator> mediator = listener.lock();
        // One removed meanwhile hears no more, even when somebody else keeps it alive.
        const bool registered =
            mediator && std::ranges::any_of(registrations, [&](const Registration& entry) {
                return entry.mediator == mediator;
            });
        if (registered)
            mediator->HandleNotification(notification);
    }
}

} // namespace engine::mvc
