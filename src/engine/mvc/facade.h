#pragma once

#include "engine/mvc/command.h"

#include <map>
#include <string_view>

namespace engine::mvc {

class Mediator;

/// Delivers notifications to the commands and mediators registered with it. Main thread only.
class Facade {
public:
    virtual ~Facade() = default;

    /// Replaces the command that the name had.
    void RegisterCommand(std::string_view name, CommandFactory factory);

    /// Removes an earlier mediator of the same name first.
    void RegisterMediator(std::shared_ptr<Mediator> mediator);
    /// May be called during a delivery: the mediator hears no more, and lives until its handler returns.
    void RemoveMediator(std::string_view name);
    /// Null when there is none.
    Mediator* FindMediator(std::string_view name) const;

    /// Delivers at once: to the name's command, then to the interested mediators in the order of their
    /// registration. A mediator registered during the delivery does not hear it.
    void SendNotification(std::string_view name, std::any body = {}, std::string_view type = {});

private:
    struct Registration {
        std::shared_ptr<Mediator> mediator;
        std::vector<std::string> interests;
    };

    std::vector<std::weak_ptr<Mediator>> audienceOf(std::string_view name) const;

    std::map<std::string, CommandFactory, std::less<>> commands;
    std::vector<Registration> registrations;
};

} // namespace engine::mvc
