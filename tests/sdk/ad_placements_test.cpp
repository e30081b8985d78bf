/*
 * Calls the ad placements and checks what reaches the ad library, for which a Standin records each
 * call as text, gives prepared answers and fires callbacks by key. Reading the record also empties
 * it, so each check covers only what happened since the last reading. The revive test also reports
 * a level start, on which that placement's readiness depends.
 */
#include "sdk/ad_placements.h"

#include "sdk/standin.h"
#include "sdk/tam_recorder.h"
#include "support/stage.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PlacementsTest : public support::Stage {
protected:
    // Reading the calls discards those made by this start, so a test sees only its own.
    PlacementsTest() {
        AdPlacements::InitWithUserGroup(1);
        sdk.calls();
    }

    /// The calls since the last time, with the keys of the shows left out.
    std::vector<std::string> shows() {
        std::vector<std::string> found;
        // Cuts a show at its last comma and closes the bracket again, so the expected text need
        // not name a callback key.
        for (const std::string& call : sdk.calls())
            found.push_back(call.starts_with("voAdShow(") ? call.substr(0, call.find_last_of(',')) + ")"
                                                          : call);
        return found;
    }

    Standin sdk;
};

TEST_F(PlacementsTest, StartingTellsTheLibraryTheGroupTheResumePageAndQuiet) {
    AdPlacements::InitWithUserGroup(4);
    EXPECT_THAT(sdk.calls(), ElementsAre("voInitWithUserGroup(4)", "voInitCallback()",
                                         R"(voSetOnResumePage("Resume"))", "voSetLogMode(0)"));
}

TEST_F(PlacementsTest, TheLaunchAdIsAskedForUntilItWasFoundReady) {
    for (int opening = 0; opening < 2; ++opening)
        AdPlacements::ShowGameLaunch();
    // Set only before the third opening. The first two ask and show although the ad is not ready,
    // and neither ends the asking.
    sdk.answer("voAdIsReady GameLaunch", "1");
    AdPlacements::ShowGameLaunch();
    EXPECT_THAT(shows(), ElementsAre(R"(voAdIsReady("GameLaunch"))", R"(voAdShow("GameLaunch"))",
                                     R"(voAdIsReady("GameLaunch"))", R"(voAdShow("GameLaunch"))",
                                     R"(voAdIsReady("GameLaunch"))", R"(voAdShow("GameLaunch"))"));
    // The third opening found the ad ready, so these two reach the library with nothing, not even
    // the readiness question.
    AdPlacements::ShowGameLaunch();
    AdPlacements::ShowGameLaunch();
    EXPECT_THAT(sdk.calls(), IsEmpty());
}

TEST_F(PlacementsTest, EveryLevelExitAsksForItsAdWhateverTheReadiness) {
    AdPlacements::ShowLevelFinish();
    sdk.answer("voAdIsReady LevelFinish", "1");
    // Unlike the launch ad, a ready answer does not end the asking: this exit and the next both
    // ask and show again.
    AdPlacements::ShowLevelFinish();
    AdPlacements::ShowLevelFinish();
    EXPECT_THAT(shows(), ElementsAre(R"(voAdIsReady("LevelFinish"))", R"(voAdShow("LevelFinish"))",
                                     R"(voAdIsReady("LevelFinish"))", R"(voAdShow("LevelFinish"))",
                                     R"(voAdIsReady("LevelFinish"))", R"(voAdShow("LevelFinish"))"));
    // A ready ad closes at the next tick, and closing it does nothing more.
    runFrames(2);
    EXPECT_THAT(sdk.calls(), IsEmpty());
}

TEST_F(PlacementsTest, TheReviveVideoRewardsOnceAndACancelLeavesTheRewardWaiting) {
    std::vector<std::string> ran;
    EXPECT_FALSE(AdPlacements::IsLevelRelifeReady());
    // The revive ad counts as ready only once a level start was recorded, here for level 2.
    TamRecorder::LevelInfoEvent(2, TamRecorder::LevelStatus::LevelState_start);
    EXPECT_TRUE(AdPlacements::IsLevelRelifeReady());
    AdPlacements::ShowLevelRelife([&] { ran.push_back("revive"); }, [&] { ran.push_back("give up"); });
    runFrames(1);
    EXPECT_THAT(ran, ElementsAre("revive"));

    // Empties the record so that the first entry below is the second show, whose last key belongs
    // to the cancel callback.
    sdk.calls();
    AdPlacements::ShowLevelRelife([&] { ran.push_back("revive 2"); }, [&] { ran.push_back("give up 2"); });
    const std::string show = sdk.calls().at(0);
    const int cancelKey = Standin::lastKey(show);
    runFrames(1);
    sdk.callBack(cancelKey);
    EXPECT_THAT(ran, ElementsAre("revive", "give up 2"));
    // The reward's key is one below the cancel's. The cancel has run only its own callback, so the
    // reward is still registered and runs when its key is called.
    sdk.callBack(cancelKey - 1);
    EXPECT_THAT(ran, ElementsAre("revive", "give up 2", "revive 2"));
}

TEST_F(PlacementsTest, TheEmptyPlacementsReachNoEntryPoint) {
    AdPlacements::ShowLuckOut();
    AdPlacements::ShowLuckHeart();
    AdPlacements::ShowRetry();
    AdPlacements::OnEnterLevel();
    AdPlacements::PreloadRelifeVideo();
    AdPlacements::CheckAndPreloadLuckHeart();
    AdPlacements::ExitLevel();
    EXPECT_TRUE(AdPlacements::IsShowAd());
    EXPECT_EQ(AdPlacements::RealLevelFinishPlacement(), "LevelFinish");
    // Checked last, so it covers the two queries above as well as the empty placements.
    EXPECT_THAT(sdk.calls(), IsEmpty());
}

} // namespace
