#include "data/profile/local_user_manager.h"
#include "journeys/screens_journey.h"
#include "targets/target_manager.h"
#include "targets/target_object.h"

// Past the last level: a player who wins it goes on into the endless copies of the later levels, which play
// without shatter mode, and still does after the game starts again from the saved profile.
namespace {

using journeys::ScreensJourney;
using QV::Data::PlayerProxy;

/// A campaign as long as the game's, past whose end every level is a copy of one from level 50 on.
constexpr int lastLevel = 100;
/// The rounds that a match's targets may be shown in.
constexpr int maxRounds = 16;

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
}

TEST_F(EndlessJourney, afterARestartTheSavedProfileGoesOnIntoTheEndlessCopies) {
    {
        LocalUserData saved = LocalUserManager().load();
        saved.user->level = lastLevel;
        ASSERT_TRUE(LocalUserManager().save(saved));
    }
    boot();
    ASSERT_EQ(player().maxlevel(), lastLevel) << "the profile was read at the start";
    lengthenLevels(lastLevel);
    setHearts(PlayerProxy::MaxHeart);
    ASSERT_TRUE(runUntil([] { return showing("SplashRoot/Login"); }, 10)) << "PLAY did not show";
    tapOn("SplashRoot/Login");
    waitForMap();
    enterFromMap(lastLevel + 1);
    expectPlayingAnEndlessCopyWithoutShatter();
}

} // namespace
