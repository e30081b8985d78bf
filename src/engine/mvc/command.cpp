#include "engine/mvc/command.h"

#include <utility>

namespace engine::mvc {

void MacroCommand::Execute(const Notification& notification) {
    // The list is made afresh for each execution, so a second one does not run the sub-commands twice.
    subCommands.clear();
    InitializeMacroCommand();
    for (const CommandFactory& factory : std::exchange(subCommands, {}))
        if (const std::shared_ptr<Command> command = factory ? factory() : nullptr)
            command->Execute(notification);
}

void MacroCommand::AddSubCommand(CommandFactory factory) {
    subCommands.push_back(std::move(factory));
}

} // namespace engine::mvc
