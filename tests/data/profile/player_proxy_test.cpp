/*
 * Checks the player's record in memory together with what reaches its file, usr.bin. Changes are
 * made on the test's own thread while asyncSave() leaves the writing to the AsyncTask worker, so a
 * test must wait for the worker to be idle before it looks at the file. Several tests delete the
 * file first, which makes it visible whether a save wrote anything. The hearts are not stored as a
 * number but computed from a time stamp, and the tests choose that stamp relative to the host's
 * clock.
 */
#include "data/profile/crypto.h"
#include "data/profile/local_user_manager.h"
#include "data/profile/player_proxy.h"
#include "data/profile/shared_prefs.h"
#include "framework/tasks/async_task.h"
#include "support/busy_worker.h"
#include "support/stage.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using support::BusyWorker;
using testing::ElementsAre;
using testing::HasSubstr;

// Ticks last 100 nanoseconds and count from the start of the year 1, so a millisecond has 10,000
// of them.
constexpr std::int64_t ticksAtUnixEpoch = 621'355'968'000'000'000;

class PlayerProxyTest : public support::Stage {
protected:
    // Runs before the profile and the stage are destroyed, so no write is still under way when
    // they go.
    ~PlayerProxyTest() override { AsyncTask::Instance().WaitUntilIdle(); }

    std::int64_t nowTicks() const { return ticksAtUnixEpoch + host.utcMilliseconds() * 10'000; }
    std::int64_t secondsAgo(std::int64_t seconds) const {
        return nowTicks() - seconds * PlayerProxy::TicksPerSec;
    }

    /// What the file holds now.
    LocalUser saved() const {
        // Waits for pending writes, then reads with a manager of its own, so that the profile's
        // memory cannot stand in for the file. There must be a stored user to read.
        AsyncTask::Instance().WaitUntilIdle();
        return *LocalUserManager().load().user;
    }

    std::pair<int, int> hearts() const {
        int count = 0;
        int seconds = 0;
        // Gives the hearts and the seconds until the next one, which are 0 when all five are
        // there.
        profile.GetHeart(count, seconds);
        return {count, seconds};
    }

    PlayerProxy profile;
};

TEST_F(PlayerProxyTest, HeartsComeBackOneEvery1800SecondsUpToFive) {
    // A stamp of -1 means full. Otherwise the elapsed time is divided by 1800: 6600 seconds give 3
    // hearts and 1200 seconds towards the fourth, so 600 remain. A stamp 100 seconds ahead gives
    // no heart and a wait of 1800 + 100.
    const struct {
        std::int64_t stamp;
        std::pair<int, int> expected;
    } cases[] = {
        {-1, {5, 0}},
        {secondsAgo(5400), {3, 1800}},
        {secondsAgo(5400 + 1200), {3, 600}},
        {secondsAgo(9000), {5, 0}},
        {secondsAgo(1), {0, 1799}},
        {0, {5, 0}},
        // A clock set back.
        {secondsAgo(-100), {0, 1900}},
        // Whatever a file holds: the elapsed seconds stop at the smallest 32-bit number, 2^31 = 1193046 *
        // 1800 + 848.
        {std::numeric_limits<std::int64_t>::max(), {0, 1800 + 848}},
    };
    for (const auto& [stamp, expected] : cases) {
        profile.setHeartUtcTicks(stamp);
        EXPECT_EQ(hearts(), expected) << stamp;
    }
}

TEST_F(PlayerProxyTest, ThreadUsingAHeartKeepsTheRefillUnderWayAndSaves) {
    profile.setHeartUtcTicks(secondsAgo(3 * 1800 + 1200));
    profile.UseHeart();
    // Using a heart moves the stamp 1800 seconds forward: 6600 elapsed seconds become 4800, which
    // is 2 hearts with the same 1200 seconds of progress.
    EXPECT_EQ(hearts(), std::pair(2, 600));
    EXPECT_EQ(saved().heartUtcTicks, profile.HeartUtcTicks());

    // AddHeart fills up all hearts and does not add just one. The use after it therefore leaves 4
    // and starts a full wait of 1800 seconds.
    profile.AddHeart();
    profile.UseHeart();
    EXPECT_EQ(hearts(), std::pair(4, 1800));

    profile.setHeartUtcTicks(secondsAgo(-100));
    // With no heart to use, the stamp stays as it is, and so does the wait.
    profile.UseHeart();
    EXPECT_EQ(hearts(), std::pair(0, 1900));
    profile.AddHeart();
    EXPECT_EQ(saved().heartUtcTicks, -1);
}

TEST_F(PlayerProxyTest, GoldIsSpentOnlyWhenThereIsEnoughAndStopsAtTheLargestBalance) {
    profile.addGold(500);
    profile.addGold(-100);
    for (const int amount : {0, -5, 501})
        profile.spendGold(amount);
    // Neither the negative addition nor the three amounts in the loop change the balance; 501 is
    // one more than there is.
    EXPECT_EQ(profile.curGold(), 500);
    profile.spendGold(500);
    EXPECT_EQ(profile.curGold(), 0);

    profile.addGold(std::numeric_limits<int>::max() - 10);
    // The plain sum would overflow an int, so the balance stops at the largest value.
    profile.addGold(100);
    EXPECT_EQ(profile.curGold(), std::numeric_limits<int>::max());
}

TEST_F(PlayerProxyTest, ThreadSwitchingToAnOwnedBowBringsItsArrowAlong) {
    EXPECT_TRUE(profile.addNewEquip(650, EquipType::Bow));
    // A bow that is already owned is refused, and the list keeps the order of buying behind the
    // first bow, 100.
    EXPECT_FALSE(profile.addNewEquip(650, EquipType::Bow));
    EXPECT_TRUE(profile.addNewEquip(120, EquipType::Bow));
    EXPECT_THAT(profile.curOwnedBow(), ElementsAre(100, 650, 120));

    EXPECT_TRUE(profile.switchCurrentEquip(650, EquipType::Bow));
    EXPECT_EQ(profile.curArrow(), 650);
    EXPECT_EQ(profile.param().bow_id, 650);
    EXPECT_TRUE(profile.switchCurrentEquip(120, EquipType::Bow));
    // Not every bow has an arrow of its own number: 650 brings arrow 650, while 120 goes back to
    // arrow 100.
    EXPECT_EQ(profile.curArrow(), 100);

    // Arm 2 is not owned, so the switch is refused and the current arm stays.
    EXPECT_FALSE(profile.switchCurrentEquip(2, EquipType::Arm));
    EXPECT_EQ(profile.curArm(), 1);
    const LocalUser file = saved();
    EXPECT_EQ(file.cur_bow, 120);
    EXPECT_THAT(*file.owned_bow, ElementsAre(100, 650, 120));
}

TEST_F(PlayerProxyTest, ThreadLuckOutClimbsByOneFallsByTwoAndStaysWithinItsLevels) {
    // The levels run from 0 to 3. A lucky entry at 3 stays there, and an unlucky one at 1 would
    // reach -1 but stops at 0.
    const struct {
        int from;
        bool lucky;
        int to;
    } cases[] = {{3, true, 3}, {1, false, 0}, {0, true, 1}, {3, false, 1}};
    for (const auto& [from, lucky, to] : cases) {
        profile.setLuckOutLevel(from);
        profile.EnterLevelWithLuckOut(lucky);
        EXPECT_EQ(profile.LuckOutLevel(), to);
    }
    EXPECT_EQ(saved().luckOutLevel, 1);
}

TEST_F(PlayerProxyTest, ThreadAWinRaisesTheLevelAndItsMedalAndSavesOnlyWhatChanged) {
    // Plays one match through: create() sets its level, the shoot parameters its result, and
    // changeParam() takes both into the record. The phase is cleared afterwards, so the same medal
    // is not counted again.
    const auto win = [this](int level, ShootPhase medal) {
        profile.create(1, 100, 100, 100, level, Hand::RightHand, 7, GameMode::Play);
        profile.setShootParam({.winLose = WinOrLose::Win, .phase = medal});
        profile.changeParam();
        EXPECT_EQ(profile.shootParam().phase, ShootPhase::None);
    };
    win(3, ShootPhase::Silver);
    EXPECT_EQ(profile.maxlevel(), 3);
    EXPECT_EQ(profile.getMedal(3), ShootPhase::Silver);
    EXPECT_THAT(*saved().levelMedal, ElementsAre(MedalData{3, 3}));

    // Level 2 lies below the highest and only adds its medal. The copper on level 3 is worse than
    // the silver there and changes nothing. The list keeps the order of winning, not that of the
    // levels.
    win(2, ShootPhase::Gold);
    win(3, ShootPhase::Copper);
    EXPECT_EQ(profile.maxlevel(), 3);
    EXPECT_EQ(profile.getMedal(3), ShootPhase::Silver);
    EXPECT_THAT(*saved().levelMedal, ElementsAre(MedalData{3, 3}, MedalData{2, 4}));

    // Nothing new: the file is not written again.
    fs::remove(dataFolder / "usr.bin");
    win(3, ShootPhase::Silver);
    profile.setShootParam({.winLose = WinOrLose::Lose, .phase = ShootPhase::Fail});
    profile.changeParam();
    AsyncTask::Instance().WaitUntilIdle();
    EXPECT_FALSE(fs::exists(dataFolder / "usr.bin"));

    // The medals are read back from the file.
    profile.setMuteType(1);
    // Needs the changed mute type above: without a change the save would write nothing, and the
    // deleted file would not come back.
    profile.asyncSave();
    AsyncTask::Instance().WaitUntilIdle();
    EXPECT_EQ(PlayerProxy().getMedal(2), ShootPhase::Gold);
}

TEST_F(PlayerProxyTest, ThreadSavingTwiceWithoutAChangeWritesOnceAndStillCallsBack) {
    int done = 0;
    profile.setHasRate(true);
    profile.asyncSave([&done] { ++done; });
    AsyncTask::Instance().WaitUntilIdle();
    ASSERT_TRUE(saved().hasRate);
    fs::remove(dataFolder / "usr.bin");
    profile.asyncSave([&done] { ++done; });
    AsyncTask::Instance().WaitUntilIdle();
    // The second save finds nothing to write, but its caller is still told that it is done.
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(fs::exists(dataFolder / "usr.bin"));
}

TEST_F(PlayerProxyTest, ThreadASaveThatMeetsABusyWorkerWaitsItsTurnWithTheRecordAsItWas) {
    std::atomic<int> done = 0;
    {
        // Keeps the worker occupied until the end of this block, so the save must queue and its
        // callback cannot have run at the check below.
        BusyWorker busy;
        profile.setMuteType(2);
        profile.asyncSave([&done] { ++done; });
        // A change after the save was asked for is not in that file, and is not taken as saved.
        profile.addGold(40);
        EXPECT_EQ(done, 0);
    }
    AsyncTask::Instance().WaitUntilIdle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(saved().mute, 2);
    // The 40 were added before the file was written but after the save was asked for, so the file
    // shows the record of that moment.
    EXPECT_EQ(saved().gold.toInt32(), 0);

    // The gold still counts as unsaved, so this save writes it without another change.
    profile.asyncSave([&done] { ++done; });
    EXPECT_EQ(saved().gold.toInt32(), 40);
    EXPECT_EQ(done, 2);
}

TEST_F(PlayerProxyTest, ThreadAFailedWriteIsLoggedAndTheChangeIsWrittenByTheNextSave) {
    // A folder in the place of the temporary file makes the write fail.
    fs::create_directory(dataFolder / "usr.bin.tmp");
    profile.addGold(25);
    profile.asyncSave();
    AsyncTask::Instance().WaitUntilIdle();
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("usr.bin")));
    EXPECT_FALSE(fs::exists(dataFolder / "usr.bin"));

    fs::remove(dataFolder / "usr.bin.tmp");
    // The failed write must not have marked the gold as saved, or this call would find nothing to
    // do.
    profile.asyncSave();
    EXPECT_EQ(saved().gold.toInt32(), 25);
}

TEST_F(PlayerProxyTest, ThreadSavingNowWritesAChangedRecordEvenAfterTheWorkerHasStopped) {
    profile.setHasRate(true);
    profile.saveNow();
    EXPECT_TRUE(saved().hasRate);

    // With the worker stopped, the write can only come from saveNow(), which must not rely on it
    // even though asyncSave() was called first.
    AsyncTask::Instance().Quit();
    profile.addGold(9);
    profile.setMuteType(4);
    profile.asyncSave();
    profile.saveNow();
    const LocalUser file = *LocalUserManager().load().user;
    EXPECT_EQ(file.gold.toInt32(), 9);
    EXPECT_EQ(file.mute, 4);
}

TEST_F(PlayerProxyTest, TheHandOfTheMatchStartsAsTheSavedOne) {
    profile.changeHand(Hand::LeftHand);
    profile.saveNow();
    // A new profile starts from the file alone, so the hand it shows is the stored one.
    EXPECT_EQ(PlayerProxy().curHand(), Hand::LeftHand);
}

} // namespace
