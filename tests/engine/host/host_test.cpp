/*
 * Checks the host layer through a ScriptedHost: stored settings, crash reports, the viewport,
 * jobs, events, the virtual clock and offscreen drawing. The fixture keeps the data folder apart
 * from the host, so a test can replace the host and see what the files carried over. Time moves
 * only through skip() and waitUntil(), which makes times in the results exact. Only one host may
 * exist at a time, so the old one goes before a new one comes.
 */
#include "engine/host/scripted_host.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

#include <GLES3/gl3.h>
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace engine {
namespace {

using testing::HasSubstr;

/// A scripted host on a data folder of its own, which outlives the host so that a second one can read it.
class HostTest : public testing::Test {
protected:
    HostTest() { machine.emplace(folders()); }

    // The package folder is left empty, which makes the host choose its default.
    Host::Folders folders() const { return {"", data.path().string()}; }
    // Acts as a new start of the program on the same data: what was held only in memory is lost.
    void restart() {
        machine.reset();
        machine.emplace(folders());
    }

    support::LogWatch log;
    support::TempFolder data;
    // Declared last so that it is destroyed before the data folder and the log.
    std::optional<ScriptedHost> machine;
};

TEST_F(HostTest, StoredSettingsSurviveANewHost) {
    EXPECT_EQ(machine->storedSetting("SplashPrivacyPolicyToggle", 7), 7);
    machine->storeSetting("SplashPrivacyPolicyToggle", 1);
    machine->storeSetting("Volume", -3);
    machine->storeSetting("Volume", 4);
    // The later value of Volume must win after this, since both were stored under one name.
    restart();
    EXPECT_EQ(machine->storedSetting("SplashPrivacyPolicyToggle", 0), 1);
    EXPECT_EQ(machine->storedSetting("Volume", 0), 4);
    EXPECT_EQ(machine->storedSetting("Missing", 9), 9);
}

TEST_F(HostTest, ADamagedSettingsFileIsKeptAsideLoggedAndReadAsEmpty) {
    // Three kinds of damage: text cut short, valid JSON that is no object, and an object whose
    // value is no number.
    for (const char* damaged : {"{\"Volume\": 3", "[1, 2]", "{\"Volume\": \"loud\"}"}) {
        SCOPED_TRACE(damaged);
        data.write("stored_settings.json", damaged);
        // The file must be in place before the new host comes, which is the one that has to cope
        // with it.
        restart();
        EXPECT_EQ(machine->storedSetting("Volume", -1), -1);
        EXPECT_THAT(log.takeErrors(), testing::ElementsAre(HasSubstr("stored_settings.json")));
        EXPECT_EQ(data.read("stored_settings.json.damaged"), damaged);

        machine->storeSetting("Volume", 2);
        restart();
        EXPECT_EQ(machine->storedSetting("Volume", -1), 2) << "the new file is whole";
        std::filesystem::remove(data / "stored_settings.json");
    }
}

TEST_F(HostTest, CrashReportsAppendToTheLogWithTheApplicationId) {
    // Reported before there is an application id, so the entry says "no id" instead of being
    // dropped.
    machine->reportCrash("Before the reporter", "first");
    machine->startCrashReporter("nockpoint-test");
    // Moves the clock by 61 seconds, which the second entry shows as 00:01:01.
    machine->skip(61);
    machine->reportCrash("Read Assetbundle in APK Error", "no such file: Bows/oak.ab");
    const std::string crashes = data.read("crashes.log");
    EXPECT_THAT(crashes, HasSubstr("2024-01-01 00:00:00 UTC [no id] Before the reporter\nfirst\n"));
    EXPECT_THAT(crashes, HasSubstr("2024-01-01 00:01:01 UTC [nockpoint-test] Read Assetbundle in APK Error\n"
                                   "no such file: Bows/oak.ab\n"));
    EXPECT_LT(crashes.find("first"), crashes.find("oak"));
}

TEST_F(HostTest, AnExceptionThatNobodyCatchesIsReportedOnceTheReporterRuns) {
    machine->startCrashReporter("nockpoint-test");
    // A thread's own exception is one that nobody can catch: it ends the process.
    EXPECT_DEATH(std::thread([] { throw std::runtime_error("the quiver is empty"); }).join(), "");
    EXPECT_THAT(data.read("crashes.log"),
                HasSubstr("[nockpoint-test] Uncaught exception\nthe quiver is empty\n"));
}

TEST_F(HostTest, AWindowWiderThanThreeByFourIsPillarBoxed) {
    // The view is at most three quarters as wide as it is high. For 1920 by 1080 that is 810, with
    // (1920 - 810) / 2 = 555 left on each side. At 601 by 800 the one spare pixel halves to 0.
    // Windows narrower than that are filled whole.
    struct Case {
        IVec2 window;
        IVec2 origin;
        IVec2 size;
    };
    for (const Case& expected :
         {Case{{540, 960}, {0, 0}, {540, 960}}, Case{{600, 800}, {0, 0}, {600, 800}},
          Case{{601, 800}, {0, 0}, {600, 800}}, Case{{1920, 1080}, {555, 0}, {810, 1080}},
          Case{{500, 2000}, {0, 0}, {500, 2000}}}) {
        machine->device.windowSize = expected.window;
        const Viewport viewport = machine->viewport();
        EXPECT_EQ(viewport.origin, expected.origin) << expected.window.x << "x" << expected.window.y;
        EXPECT_EQ(viewport.size, expected.size) << expected.window.x << "x" << expected.window.y;
    }
}

TEST_F(HostTest, JobsPostedFromOtherThreadsRunInOrderOnTheCallingThread) {
    std::vector<int> ran;
    const auto caller = std::this_thread::get_id();
    std::thread worker([&] {
        // The job number is captured by value, since the loop has moved on by the time a job runs.
        for (int job = 0; job < 100; ++job)
            machine->postJob([&, job] {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                // Needs no lock, because jobs run on the calling thread and the worker never
                // touches the list.
                ran.push_back(job);
            });
    });
    // Runs jobs while the worker is still posting, so posting and running overlap; one call may
    // find several jobs or none.
    while (ran.size() < 100) {
        machine->runPendingJobs();
        std::this_thread::yield();
    }
    worker.join();
    for (int job = 0; job < 100; ++job)
        ASSERT_EQ(ran[job], job);
}

TEST_F(HostTest, AJobThatThrowsEndsOnlyItselfAndAJobPostedByAJobWaitsForTheNextCall) {
    std::vector<std::string> ran;
    machine->postJob([&] {
        ran.push_back("first");
        // Put off to the next call, so a job that keeps posting itself cannot hold one call for
        // ever.
        machine->postJob([&] { ran.push_back("posted by first"); });
    });
    // Stands between two good jobs to show that the one after it still runs in the same call.
    machine->postJob([] { throw std::runtime_error("broken job"); });
    machine->postJob([&] { ran.push_back("after the broken one"); });

    machine->runPendingJobs();
    EXPECT_THAT(ran, testing::ElementsAre("first", "after the broken one"));
    EXPECT_THAT(log.takeErrors(), testing::ElementsAre(HasSubstr("broken job")));
    EXPECT_THAT(data.read("crashes.log"), HasSubstr("broken job"));
    machine->runPendingJobs();
    EXPECT_THAT(ran, testing::ElementsAre("first", "after the broken one", "posted by first"));
}

TEST_F(HostTest, ThereIsOneHostAtATime) {
    EXPECT_EQ(&host(), &*machine);
    // The fixture's host is still there, so a second one is refused while being built.
    EXPECT_THROW(ScriptedHost{folders()}, std::logic_error);
    machine.reset();
    EXPECT_FALSE(hasHost());
    EXPECT_THROW(host(), std::logic_error);
}

TEST_F(HostTest, ThePackageDefaultsToTheFolderBesideTheProgram) {
    const auto program = std::filesystem::canonical("/proc/self/exe");
    // Goes up two levels from the program: one at /opt/bin/app would look in /opt/share/nockpoint.
    EXPECT_EQ(machine->packageFolder(),
              (program.parent_path().parent_path() / "share" / "nockpoint").string());
}

TEST_F(HostTest, TheScriptedClockMovesOnlyWhenTold) {
    EXPECT_EQ(machine->clock(), 0);
    machine->waitUntil(0.5);
    // The time is absolute and already past, so the clock stays at 0.5 and is not set back.
    machine->waitUntil(0.25);
    EXPECT_EQ(machine->clock(), 0.5) << "waiting for the past returns at once";
    machine->skip(3600);
    EXPECT_EQ(machine->clock(), 3600.5);
    // UTC time is a fixed start plus the clock, in milliseconds: 3600.5 seconds add 3,600,500.
    EXPECT_EQ(machine->utcMilliseconds(), 1'704'067'200'000 + 3'600'500);
}

TEST_F(HostTest, EventsAreHandedOutOnce) {
    machine->fingerDown({1, 2});
    machine->press(Key::Back);
    // Polling also empties the queue, so the second call finds nothing.
    EXPECT_EQ(machine->pollEvents().size(), 2u);
    EXPECT_TRUE(machine->pollEvents().empty());
}

TEST_F(HostTest, TheScriptedHostNeverWaitsForTheWallClockUnlessKeepingRealTime) {
    // Keeping real time is for a listener at the loudspeaker; tests never wait on the wall clock, so only
    // the virtual clock's own behaviour is checked here, before and after real time was kept.
    constexpr double moment = 0.02;
    // Waits on the virtual clock and returns how many real seconds went by meanwhile.
    const auto wallSecondsOf = [&](double to) {
        const auto before = std::chrono::steady_clock::now();
        machine->waitUntil(machine->clock() + to);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    };
    machine->skip(100);
    EXPECT_LT(wallSecondsOf(1000), moment) << "the virtual clock does not wait";
    machine->keepRealTime(true);
    machine->keepRealTime(false);
    EXPECT_LT(wallSecondsOf(1000), moment) << "real time, once let go, is not kept";
    // 100 skipped and twice 1000 waited make 2100, so switching real time on and off added
    // nothing.
    EXPECT_NEAR(machine->clock(), 2100, 1e-9);
}

TEST_F(HostTest, TheScriptedHostDrawsOffscreenWithOpenGlEs3OnlyWhenAsked) {
    EXPECT_FALSE(machine->beginDrawing());
    machine->drawing = true;
    // Set before drawing begins, so that the surface and the viewport take this size.
    machine->device.windowSize = {90, 160};
    ASSERT_TRUE(machine->beginDrawing());
    // OpenGL answers only while a context is current, which is why beginDrawing() must have
    // succeeded first.
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_THAT(version, testing::StartsWith("OpenGL ES 3"));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The last two of the four numbers are width and height. 90 by 160 is narrower than three by
    // four, so the view fills the window.
    EXPECT_EQ(viewport[2], 90);
    EXPECT_EQ(viewport[3], 160);
    machine->present();
}

} // namespace
} // namespace engine
