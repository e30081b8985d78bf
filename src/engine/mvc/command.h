#pragma once

#include "engine/mvc/notification.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::mvc {

/// What a notification sets off. A command is made for one notification and dropped after it,
/// unless it has handed `shared_from_this()` to somebody.
class Command : public std::enable_shared_from_this<Command> {
public:
    virtual ~Command() = default;

    virtual void Execute(const Notification& notification) = 0;
};

using CommandFactory = std::function<std::shared_ptr<Command>()>;

template <class T>
CommandFactory commandFactory() {
    return [] { return std::make_shared<T>(); };
}

/// Makes and executes its sub-commands in the order added, each with the same notification.
class MacroCommand : public Command {
public:
    void Execute(const Notification& notification) final;

protected:
    /// Adds the sub-commands.
    virtual void InitializeMacroCommand() = 0;

    void AddSubCommand(CommandFactory factory);

private:
    std::vector<CommandFactory> subCommands;
};

} // namespace engine::mvc
