/*
 * Tests the built program from outside, as a process of its own, by its exit code and by what it
 * writes. `run` forks, starts the program with a chosen environment, gathers both its streams
 * through pipes and then waits for its end. `runGame` adds a temporary home folder to that. The
 * failure tests expect exactly one line on stderr, while the start tests send SIGTERM once a given
 * text shows up and expect an orderly exit.
 */
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct Outcome {
    // Stays -1 until `run` has collected the child's status.
    int exitCode = -1;
    std::string errors; ///< What it wrote to stderr.
    std::string output;
};

/// Runs the program with these arguments and an environment of only `environment`. With `untilLine`, it is
/// sent SIGTERM as soon as its stderr shows that text, as a desktop does when it logs out.
Outcome run(const std::string& program, std::vector<std::string> arguments,
            std::vector<std::string> environment, const std::string& untilLine = "") {
    int errorPipe[2];
    int outputPipe[2];
    if (pipe(errorPipe) != 0 || pipe(outputPipe) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        // From here on the child's two standard streams lead into the pipes, and they stay so
        // across `execve`.
        dup2(errorPipe[1], STDERR_FILENO);
        dup2(outputPipe[1], STDOUT_FILENO);
        // `execve` wants pointers to non-const characters but does not write to them. The first
        // entry is the program's own name, by convention.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // A sanitizer's settings reach the program too, so that it is checked as the tests are.
        for (const char* sanitizer :
             {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS", "LD_PRELOAD"})
            if (const char* value = std::getenv(sanitizer))
                environment.push_back(std::string(sanitizer) + "=" + value);
        // The pointers are taken only now that `environment` has stopped growing, because a later
        // `push_back` could move the strings and leave them dangling.
        std::vector<char*> envp;
        envp.reserve(environment.size() + 1);
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only if `execve` failed. `_exit` skips the exit handlers and stream buffers that
        // the fork copied from the test process. 127 is what a shell gives for a command it cannot
        // find.
        _exit(127);
    }
    // The parent must give up its own write ends, or the reads below would not see the end of the
    // streams after the child has gone.
    close(errorPipe[1]);
    close(outputPipe[1]);
    Outcome outcome;
    bool signalled = false;
    char buffer[4096];
    // Runs until the child's stderr is closed. What it writes to stdout waits in the other pipe
    // till then.
    for (ssize_t got; (got = read(errorPipe[0], buffer, sizeof buffer)) > 0;) {
        outcome.errors.append(buffer, std::size_t(got));
        // The search goes over all the text so far, since one read may end in the middle of
        // `untilLine`. The flag keeps the signal to one.
        if (!untilLine.empty() && !signalled && outcome.errors.find(untilLine) != std::string::npos) {
            kill(child, SIGTERM);
            signalled = true;
        }
    }
    for (ssize_t got; (got = read(outputPipe[0], buffer, sizeof buffer)) > 0;)
        outcome.output.append(buffer, std::size_t(got));
    close(errorPipe[0]);
    close(outputPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A program that dies of a signal gets 128 plus its number, as in a shell. SIGTERM is 15, so
    // an unhandled one gives 143, and a 0 shows that the program dealt with it and left by itself.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// A newline at the end adds no empty line: "a\nb\n" gives two lines and an empty text gives none.
// A list of one matcher therefore demands exactly one line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class ProgramTest : public testing::Test {
protected:
    Outcome runGame(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
        // The default folder for saves is derived from HOME, so this keeps it inside the temporary
        // folder.
        environment.push_back("HOME=" + home.path().string());
        return run(NOCKPOINT_PROGRAM, std::move(arguments), std::move(environment));
    }

    // GoogleTest makes a new fixture for each test, so no test sees the files of another.
    support::TempFolder home;
};

TEST_F(ProgramTest, ABadOptionGetsOneLineAndAFailingExit) {
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
    };
    // A bad value is expected back in quotes, whereas an option whose value is missing is named
    // itself. Going by the form `270x480`, `0x960` has a width of 0.
    for (const Case& bad : {Case{{"--bogus"}, "--bogus"}, Case{{"--size", "540"}, "\"540\""},
                            Case{{"--size", "0x960"}, "\"0x960\""}, Case{{"--size", "wide"}, "\"wide\""},
                            Case{{"--scene"}, "--scene"}, Case{{"--scene", "Nowhere"}, "\"Nowhere\""},
                            Case{{"--data-dir"}, "--data-dir"}, Case{{"--offline=yes", "extra"}, "extra"}}) {
        // No display is passed, so the single line also shows that the options are judged before a
        // display is needed.
        const Outcome outcome = runGame(bad.arguments);
        SCOPED_TRACE(bad.arguments.front());
        EXPECT_NE(outcome.exitCode, 0);
        EXPECT_THAT(linesOf(outcome.errors), testing::ElementsAre(HasSubstr(bad.named)));
    }
}

TEST_F(ProgramTest, VersionAndHelpPrintAndSucceed) {
    const Outcome version = runGame({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "nockpoint 1.0.0\n");

    const Outcome help = runGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--data-dir", "--size", "--scene", "--offline", "--version"})
        EXPECT_THAT(help.output, HasSubstr(option));
    // The help shows the real default path, worked out from the HOME that `runGame` passed.
    EXPECT_THAT(help.output, HasSubstr(home.path().string() + "/.local/share/nockpoint"));
}

TEST_F(ProgramTest, WithNoDisplayItSaysSoInOneLine) {
    // None is named, or the one named answers nobody.
    for (const std::vector<std::string>& environment : {std::vector<std::string>{}, {"DISPLAY=:4711"}}) {
        const Outcome outcome = runGame({"--data-dir", (home / "saves").string()}, environment);
        EXPECT_NE(outcome.exitCode, 0);
        EXPECT_THAT(linesOf(outcome.errors), testing::ElementsAre(HasSubstr("no display")));
    }
}

TEST_F(ProgramTest, AFolderForSavesThatCannotBeWrittenIsNamedInOneLine) {
    // A read-only file system of the test's own, which the program inherits.
    const fs::path saves = home / "saves";
    fs::create_directories(saves);
    // The test process first gets its own mount namespace, and making its mounts private keeps the
    // new one from spreading to the rest of the system. This needs privileges that many machines
    // do not grant, and then the test is skipped.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", saves.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "no read-only file system can be mounted here: " << std::strerror(errno);
    // One folder exists and cannot be written to, the other cannot even be created. Both must give
    // the same message.
    for (const fs::path& folder : {saves, saves / "nockpoint"}) {
        const Outcome outcome = runGame({"--data-dir", folder.string()});
        EXPECT_NE(outcome.exitCode, 0);
        EXPECT_THAT(linesOf(outcome.errors),
                    testing::ElementsAre(testing::AllOf(HasSubstr("the folder for saves " + folder.string()),
                                                        HasSubstr("Read-only file system"),
                                                        HasSubstr("--data-dir"))));
    }
    // The test process stays in its namespace, so the mount has to be taken off by hand to uncover
    // the ordinary folder below.
    umount2(saves.c_str(), MNT_DETACH);
}

TEST_F(ProgramTest, WithItsPackageMissingItSaysSoInOneLine) {
    // A copy of the program in a folder with no ../share/nockpoint beside it.
    const fs::path lonely = home / "bin" / "nockpoint";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(NOCKPOINT_PROGRAM, lonely);
    // `runGame` would start the program from its usual place, so the copy is run directly. The
    // display named here is not what the one line may complain about.
    const Outcome outcome = run(lonely.string(), {}, {"HOME=" + home.path().string(), "DISPLAY=:99"});
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_THAT(linesOf(outcome.errors), testing::ElementsAre(HasSubstr("package is missing")));
}

TEST_F(ProgramTest, SigtermClosesTheWindowInOrderAndExitsZero) {
    const fs::path saves = home / "saves";
    // The offscreen driver of SDL lets a window open without a display. The signal goes out once
    // the window is reported.
    const Outcome outcome =
        run(NOCKPOINT_PROGRAM, {"--data-dir", saves.string(), "--offline", "--size", "270x480"},
            {"HOME=" + home.path().string(), "SDL_VIDEODRIVER=offscreen"}, "A window of");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_THAT(outcome.errors, testing::Not(HasSubstr("error")));
    EXPECT_TRUE(fs::is_directory(saves)) << "the data folder is made when it is missing";
}

TEST_F(ProgramTest, AnEmptyDataFolderIsInstalledOnceAndTheTablesAreReadAtEveryStart) {
    const fs::path saves = home / "saves";
    // Both starts use the same folder and are stopped at the same message, so they differ only in
    // what the first one left behind.
    const auto start = [&] {
        return run(NOCKPOINT_PROGRAM, {"--data-dir", saves.string(), "--offline", "--size", "270x480"},
                   {"HOME=" + home.path().string(), "SDL_VIDEODRIVER=offscreen"}, "The tables are read");
    };
    const Outcome first = start();
    EXPECT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_THAT(first.errors, HasSubstr("Installing ReadWritePath.zip and StreamingAssets.zip"));
    EXPECT_THAT(first.errors, HasSubstr("The tables are read: \"cred\""));
    EXPECT_THAT(first.errors, testing::Not(HasSubstr("error")));
    // This has to stop the test on failure, because `last_write_time` below throws for a file that
    // does not exist.
    ASSERT_TRUE(fs::exists(saves / "tag.bin"));
    EXPECT_TRUE(fs::is_directory(saves / "ReadWritePath" / "Config"));

    // The archives that the first start copied are copied again only when the package's change.
    const auto copiedAt = fs::last_write_time(saves / "ReadWritePath.zip");
    // Both times are taken before the second start, so equal times afterwards mean that it wrote
    // neither file again.
    const auto taggedAt = fs::last_write_time(saves / "tag.bin");
    const Outcome second = start();
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_THAT(second.errors, HasSubstr("The installed files are up to date"));
    EXPECT_THAT(second.errors, testing::Not(HasSubstr("Installing")));
    EXPECT_THAT(second.errors, HasSubstr("The tables are read: \"cred\""));
    EXPECT_EQ(fs::last_write_time(saves / "ReadWritePath.zip"), copiedAt);
    EXPECT_EQ(fs::last_write_time(saves / "tag.bin"), taggedAt);
}

} // namespace
