#include "data/profile/local_user_manager.h"
#include "journeys/screens_journey.h"
#include "targets/target_manager.h"
#include "targets/target_object.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

// Past the last level: a player who wins it goes on into the endless copies of the later levels, which play
// without shatter mode, and still does after the game starts again from the saved profile.
namespace {

using journeys::ScreensJourney;
using QV::Data::PlayerProxy;

/// A campaign as long as the game's, past whose end every level is a copy of one from level 50 on.
constexpr int lastLevel = 100;
/// The rounds that a match's targets may be shown in.
constexpr int maxRounds = 16;
/// Names the data folder of a game that has ended, for the game that starts after it.
constexpr const char* savedDataVariable = "NOCKPOINT_SAVED_DATA";
/// The test that plays the game that starts after it, in a process of its own.
constexpr const char* restartTest = "EndlessJourney.DISABLED_theGameStartedAgainGoesOnIntoTheEndlessCopies";

/// Starts the game again on `data`: this test program runs the restart test, whose game reads the folder.
int startAgain(const std::filesystem::path& data) {
    setenv(savedDataVariable, data.c_str(), 1);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = std::string("--gtest_filter=") + restartTest;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class EndlessJourney : public ScreensJourney {
protected:
    /// Whether the match's targets shatter: each real target of the match answers alike.
    static std::vector<bool> shatterOfTargets() {
        std::vector<bool> shatter;
        TargetManager* manager = TargetManager::Instance();
        for (int round = 0; manager && round < maxRounds; ++round)
            for (TargetObject* target : manager->targetsOf(round))
                if (target->isRealTarget() && !target->isDistanceMark())
                    shatter.push_back(target->IsShatterOn());
        return shatter;
    }

    /// Wins the match in hand and goes on to the next level's popup, opening the box if the win filled it.
    void winAndGoOn(int level) {
        shootAll(true);
        const auto popup = [] { return showing("EnterLevelView/panel/play"); };
        ASSERT_TRUE(runUntil([&] { return showing("WinOrFail/panel/next") || popup(); }, 30)) << level;
        ASSERT_EQ(player().maxlevel(), level) << "level " << level << " was not won";
        if (!popup())
            tapOn("WinOrFail/panel/next");
        ASSERT_TRUE(runUntil(popup, 10)) << "no popup after level " << level;
    }

    void expectPlayingAnEndlessCopyWithoutShatter() {
        waitForMatch();
        EXPECT_EQ(playingLevel(), lastLevel + 1);
        const auto* levels = Core::DCore->getConfigProxy<QV::Data::ChallengeProxy>();
        ASSERT_TRUE(levels->get(lastLevel + 1)) << "the endless copies are in the level table";
        EXPECT_EQ(levels->get(lastLevel + 1)->FieldID, levels->get(50)->FieldID)
            << "the first copy is level 50";
        ASSERT_TRUE(readyToDraw());
        EXPECT_THAT(shatterOfTargets(),
                    testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(false)));
    }

    /// Starts the game on the profile in the data folder, whose last level won is the campaign's last, and
    /// plays the first endless copy from the map.
    void bootOnTheSavedProfileAndPlayTheFirstCopy() {
        boot();
        ASSERT_EQ(player().maxlevel(), lastLevel) << "the saved profile was read at the start";
        // The campaign is as long as the game that saved the profile made it.
        lengthenLevels(lastLevel);
        setHearts(PlayerProxy::MaxHeart);
        ASSERT_TRUE(runUntil([] { return showing("SplashRoot/Login"); }, 10)) << "PLAY did not show";
        tapOn("SplashRoot/Login");
        waitForMap();
        enterFromMap(lastLevel + 1);
        expectPlayingAnEndlessCopyWithoutShatter();
    }
};

TEST_F(EndlessJourney, aWinOnTheLastLevelGoesOnIntoTheEndlessCopiesWhichDoNotShatter) {
    bootToLobby(lastLevel - 1, PlayerProxy::MaxHeart, lastLevel);
    waitForMap();
    enterFromMap(lastLevel);
    waitForMatch();
    ASSERT_TRUE(readyToDraw());
    EXPECT_THAT(shatterOfTargets(), testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(true)))
        << "the campaign's own levels play in shatter mode";
    winAndGoOn(lastLevel);
    tapOn("EnterLevelView/panel/play");
    expectPlayingAnEndlessCopyWithoutShatter();

    player().saveNow();
    EXPECT_EQ(LocalUserManager().load().user->level, lastLevel) << "the saved profile has the last level won";
    EXPECT_EQ(startAgain(dataFolder.path()), 0)
        << "the game started again did not go on into the endless copies";
}

/// The game that starts after the one above, in a process of its own, from what that one saved.
TEST_F(EndlessJourney, DISABLED_theGameStartedAgainGoesOnIntoTheEndlessCopies) {
    const char* saved = std::getenv(savedDataVariable);
    ASSERT_TRUE(saved) << "started by the test above, with the data folder of its game";
    std::filesystem::copy(saved, dataFolder.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    bootOnTheSavedProfileAndPlayTheFirstCopy();
}

TEST_F(EndlessJourney, afterARestartTheSavedProfileGoesOnIntoTheEndlessCopies) {
    {
        LocalUserData saved = LocalUserManager().load();
        saved.user->level = lastLevel;
        ASSERT_TRUE(LocalUserManager().save(saved));
    }
    bootOnTheSavedProfileAndPlayTheFirstCopy();
}

} // namespace
