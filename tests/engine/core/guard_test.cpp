/*
 * Checks that guard() stops an exception at the edge of a callback, logs it under the name given
 * and reports it to the host when there is one. Each test throws inside the guarded function and
 * then reads the log or the crash file.
 */
#include "engine/core/guard.h"
#include "engine/host/scripted_host.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Guard, EndsTheCallbackOnlyAndLogsTheCulpritWithTheMessage) {
    support::LogWatch log;
    int steps = 0;
    guard("Quiver", [&] {
        ++steps;
        throw std::out_of_range("no arrows left");
    });
    EXPECT_EQ(steps, 1);
    // ElementsAre with a single matcher also demands that exactly one error was logged.
    EXPECT_THAT(log.takeErrors(), ElementsAre(AllOf(HasSubstr("Quiver"), HasSubstr("out_of_range"),
                                                    HasSubstr("no arrows left"))));
}

TEST(Guard, NamesAnExceptionThatIsNoStandardOne) {
    support::LogWatch log;
    // An int has no message to print, so the log has to name the thrown type instead.
    guard("Bow", [] { throw 7; });
    EXPECT_THAT(log.takeErrors(), ElementsAre(AllOf(HasSubstr("Bow"), HasSubstr("int"))));
}

TEST(Guard, FilesACrashReportWithTheHost) {
    support::LogWatch log;
    support::TempFolder data;
    // The tests above create no host, so guard() has to work with and without one. The second
    // folder is where crashes.log is written.
    ScriptedHost machine({"", data.path().string()});
    guard("Hud", [] { throw std::runtime_error("score went negative"); });
    EXPECT_EQ(log.takeErrors().size(), 1u);
    EXPECT_THAT(data.read("crashes.log"),
                AllOf(HasSubstr("Exception in Hud"), HasSubstr("score went negative")));
}

} // namespace
} // namespace engine
