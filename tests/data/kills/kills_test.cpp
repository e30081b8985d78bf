// The game killed at random moments of its saving and of its first install, and started again. SIGKILL
// leaves no chance to tidy up, so what the next start finds is whatever the file system held at that
// instant. NOCKPOINT_KILLS sets how many kills each test makes (30 by default) and NOCKPOINT_KILL_SEED the
// moments.
#include "../install/install_fixture.h"
#include "data/install/copy_on_install.h"
#include "data/profile/local_user_manager.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

/// A child process that runs `work` and is killed while at it.
class Victim {
public:
    /// `work` is given the pipe to report on; the child ends when it returns.
    template <class Work>
    explicit Victim(Work work) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        pid = fork();
        if (pid == 0) {
            close(ends[0]);
            work(ends[1]);
            _exit(0);
        }
        close(ends[1]);
        reports = ends[0];
    }

    /// Kills the child after `delay`, from when it said it began; false when it ended first, on its own.
    bool killAfter(std::chrono::microseconds delay) {
        int began = 0;
        (void)read(reports, &began, sizeof began);
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status);
    }

    /// The last number that the child reported, or `none`.
    int lastReport(int none) {
        int number = none;
        for (int next = 0; read(reports, &next, sizeof next) == sizeof next;)
            number = next;
        close(reports);
        return number;
    }

    static void report(int pipe, int number) { (void)write(pipe, &number, sizeof number); }

private:
    pid_t pid = -1;
    int reports = -1;
};

class KillsTest : public InstallStage {
protected:
    std::chrono::microseconds randomMoment(Clock::duration longest) {
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(longest).count();
        return std::chrono::microseconds(std::uniform_int_distribution<long>(0, micros)(moments));
    }

    const int kills = fromEnvironment("NOCKPOINT_KILLS", 30);
    std::mt19937 moments{static_cast<unsigned>(fromEnvironment("NOCKPOINT_KILL_SEED", 12))};
};

LocalUserData withGold(int gold) {
    LocalUserData data;
    data.user = LocalUser();
    LocalUserManager::makeDefaultValue(*data.user);
    data.user->gold = gold;
    return data;
}

TEST_F(KillsTest, AKilledSaveLeavesTheProfileFromJustBeforeOrJustAfter) {
    const LocalUserManager manager;
    LocalUserData first = withGold(1);
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(manager.save(first));
    const Clock::duration oneSave = Clock::now() - start;

    int saved = 1;
    int justAfter = 0;
    for (int round = 0; round < kills; ++round) {
        Victim saver([&manager, saved](int pipe) {
            Victim::report(pipe, 0);
            for (int gold = saved + 1;; ++gold) {
                LocalUserData data = withGold(gold);
                if (!manager.save(data))
                    _exit(1);
                Victim::report(pipe, gold);
            }
        });
        ASSERT_TRUE(saver.killAfter(randomMoment(3 * oneSave)));
        const int done = saver.lastReport(saved);

        // The next start reads a whole profile, the last one saved or the one being saved.
        const LocalUserData loaded = manager.load();
        ASSERT_TRUE(loaded.user) << "round " << round;
        const int gold = loaded.user->gold.toInt32();
        ASSERT_TRUE(gold == done || gold == done + 1)
            << "round " << round << ": " << gold << " after " << done;
        ASSERT_FALSE(fs::exists(dataFolder / "usr.bin.bad")) << "round " << round;
        justAfter += gold == done + 1 ? 1 : 0;
        saved = gold;
    }
    std::cout << kills << " kills; the next start found the profile being saved " << justAfter
              << " times, the one before it " << kills - justAfter << " times\n";
}

TEST_F(KillsTest, AKilledFirstInstallIsFinishedOnTheNextStart) {
    // Enough to unpack that the kills fall in the copying, the unpacking and the tagging alike.
    Files tables, bundles;
    for (int number = 0; number < 40; ++number) {
        tables["Config/table" + std::to_string(number) + ".cfg"] =
            std::string(20'000, char('a' + number % 26));
        bundles["Bundles/bundle" + std::to_string(number) + ".ab"] =
            std::string(30'000, char('A' + number % 26));
    }
    packTables(tables);
    packBundles(bundles);

    const auto install = [this] {
        std::string outcome = "running";
        CopyOnInstall().ApplicationOn(
            worker, 12, 7, nullptr, {}, [&] { outcome = "finished"; }, [&] { outcome = "nothing"; },
            [&](const std::string& reason) { outcome = "failed: " + reason; });
        for (int frame = 0; frame < 100 && outcome == "running"; ++frame)
            runFrames();
        return outcome;
    };
    const auto clear = [this] {
        for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder.path()))
            fs::remove_all(entry.path());
    };
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(install(), "finished");
    const Clock::duration oneInstall = Clock::now() - start;

    int killedMidway = 0;
    for (int round = 0; round < kills; ++round) {
        clear();
        Victim first([&install](int pipe) {
            Victim::report(pipe, 0);
            _exit(install() == "finished" ? 0 : 1);
        });
        killedMidway += first.killAfter(randomMoment(oneInstall + oneInstall / 5)) ? 1 : 0;
        (void)first.lastReport(0);

        const std::string next = install();
        ASSERT_TRUE(next == "finished" || next == "nothing") << "round " << round << ": " << next;
        ASSERT_EQ(dataFolder.read("tag.bin"), "12;7") << "round " << round;
        for (const auto& [name, bytes] : tables)
            ASSERT_EQ(dataFolder.read("ReadWritePath/" + name), bytes) << "round " << round << ": " << name;
        for (const auto& [name, bytes] : bundles)
            ASSERT_EQ(dataFolder.read(name), bytes) << "round " << round << ": " << name;
    }
    std::cout << kills << " kills, " << killedMidway << " of them before the install ended\n";
    EXPECT_GT(killedMidway, 0);
}

} // namespace
