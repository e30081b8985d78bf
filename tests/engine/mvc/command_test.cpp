/*
 * Checks that a MacroCommand hands its notification to each of its sub-commands in the order they
 * were added. Startup adds three steps, each of which writes its own letter and the text it was
 * sent. One test goes through a Facade, which makes the command from a factory, and the other
 * executes a Startup directly.
 */
#include "engine/mvc/command.h"
#include "engine/mvc/facade.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine::mvc {
namespace {

using testing::ElementsAre;

std::vector<std::string> diary;

// The letter is a template argument because commandFactory is given only a type; each letter is
// thus a command type of its own.
template <char name>
struct Step : Command {
    void Execute(const Notification& notification) override {
        // The body is read without a check, so it has to be a std::string. That is why the tests
        // wrap their literals.
        diary.push_back(std::string(1, name) + " " + *notification.bodyAs<std::string>());
    }
};

struct Startup : MacroCommand {
    void InitializeMacroCommand() override {
        AddSubCommand(commandFactory<Step<'A'>>());
        AddSubCommand(commandFactory<Step<'B'>>());
        AddSubCommand(commandFactory<Step<'C'>>());
    }
};

TEST(MacroCommand, RunsItsSubCommandsInTheOrderAddedWithTheSameNotification) {
    Facade facade;
    facade.RegisterCommand("startup", commandFactory<Startup>());
    facade.SendNotification("startup", std::string("one"));
    EXPECT_THAT(diary, ElementsAre("A one", "B one", "C one"));
}

TEST(MacroCommand, RunsThemOnceForEachExecution) {
    // One object is executed twice: a list of sub-commands that grew with each execution would run
    // its steps too often the second time.
    Startup startup;
    startup.Execute({"startup", std::string("one")});
    startup.Execute({"startup", std::string("two")});
    EXPECT_THAT(diary, ElementsAre("A one", "B one", "C one", "A two", "B two", "C two"));
}

} // namespace
} // namespace engine::mvc
