#include "sdk/vombrel_sdk.h"

#include "engine/host/host.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "sdk/standin.h"
#include "sdk/vombrel_api.h"
#include "support/stage.h"

#include <gmock/gmock.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class BridgeTest : public support::Stage {
protected:
    /// Starts the library and the bridge, and forgets the calls that took.
    VombrelSdk& start() {
        VombrelSdk::InitWithUserGroup(2);
        sdk.calls();
        return *VombrelSdk::Instance;
    }

    Standin sdk;
    // Actions add their names here, which shows both their order and how often they ran.
    std::vector<std::string> ran;
};

TEST_F(BridgeTest, StartingMakesOneBridgeThatOutlivesScenes) {
    EXPECT_FALSE(VombrelSdk::Instance);
    VombrelSdk::InitWithUserGroup(2);
    EXPECT_THAT(sdk.calls(), ElementsAre("voInitWithUserGroup(2)", "voInitCallback()"));
    ASSERT_TRUE(VombrelSdk::Instance);
    // The address is kept to tell a reused bridge from a new one in the checks below.
    VombrelSdk* bridge = VombrelSdk::Instance;
    EXPECT_EQ(bridge->node().name(), "VombrelSdk");

    // A second start tells the library again, with the new group, but keeps the first bridge.
    VombrelSdk::InitWithUserGroup(3);
    EXPECT_THAT(sdk.calls(), ElementsAre("voInitWithUserGroup(3)", "voInitCallback()"));
    EXPECT_EQ(VombrelSdk::Instance.get(), bridge);

    // One added by hand leaves as it wakes, and its object stays.
    engine::Node& other = engine::Node::create("Other");
    other.add<VombrelSdk>();
    EXPECT_EQ(other.get<VombrelSdk>(), nullptr);
    EXPECT_EQ(VombrelSdk::Instance.get(), bridge);
    // A second bridge still at work would add a tick of its own to this frame.
    runFrames(1);
    EXPECT_THAT(sdk.allCalls(), ElementsAre(HasSubstr("voMainLoop("))) << "one tick in the frame";
    EXPECT_NE(engine::scene::find("Other"), nullptr);

    addScene("Next", R"({"name": "Next"})");
    ASSERT_TRUE(engine::scene::load("Next"));
    runFrames(1);
    EXPECT_EQ(VombrelSdk::Instance.get(), bridge);
    EXPECT_EQ(engine::scene::find("VombrelSdk"), &bridge->node());
}

TEST_F(BridgeTest, EveryOperationReachesItsEntryPointWithItsValuesInOrder) {
    start();
    // The numbers differ within a call, so swapped arguments would show. The texts also fix how
    // values cross over: true becomes 1, the replay state Quit becomes 2, and a map becomes one
    // text such as 3:10,7:1, or an empty one when it has no entries.
    const struct {
        std::function<void()> call;
        std::string expected;
    } cases[] = {
        {[] { VombrelSdk::SetLogMode(true); }, "voSetLogMode(1)"},
        {[] { VombrelSdk::SetLogMode(false); }, "voSetLogMode(0)"},
        {[] { VombrelSdk::SetOnResumePage("Resume"); }, R"(voSetOnResumePage("Resume"))"},
        {[] { VombrelSdk::AdIsReady("GameLaunch"); }, R"(voAdIsReady("GameLaunch"))"},
        {[] { VombrelSdk::VideoIsReady(""); }, R"(voVideoIsReady(""))"},
        {[] { VombrelSdk::SetBannerEnabled(true); }, "voSetBannerEnabled(1)"},
        {[] { VombrelSdk::InterstitialDisableAdPage("p"); }, R"(voInterstitialDisableAdPage("p"))"},
        {[] { VombrelSdk::LevelStart(4); }, "voLevelStart(4)"},
        {[] { VombrelSdk::LevelFinish(1, 2, 3, 4, 5, 6, "seven"); }, R"(voLevelFinish(1,2,3,4,5,6,"seven"))"},
        {[] { VombrelSdk::LevelFail(1, 2, 3, "four"); }, R"(voLevelFail(1,2,3,"four"))"},
        {[] { VombrelSdk::LevelQuit(1, 2, 3, "four"); }, R"(voLevelQuit(1,2,3,"four"))"},
        {[] { VombrelSdk::LevelReplay(1, 2, 3, "four"); }, R"(voLevelReplay(1,2,3,"four"))"},
        {[] { VombrelSdk::UploadReplay(1, VombrelSdk::ReplayState::Quit, "r", 4, 5, 6, 7, 8, 9, 10, 11); },
         R"(voUploadReplay(1,2,"r",4,5,6,7,8,9,10,11))"},
        {[] { VombrelSdk::SetLevelGameSpareForIndex(1, 2); }, "voSetLevelGameSpareForIndex(1,2)"},
        {[] { VombrelSdk::SetReturnIntSpareListForIndex(3, 4); }, "voSetReturnIntSpareListForIndex(3,4)"},
        {[] { VombrelSdk::CustomInt(5, 6); }, "voCustomInt(5,6)"},
        {[] { VombrelSdk::UpdateCustomIntDic(7, 8); }, "voUpdateCustomIntDic(7,8)"},
        {[] {
             VombrelSdk::UpdateCustomIntDicMap({{3, 10}, {7, 1}});
         },
         R"(voUpdateCustomIntDicMap("3:10,7:1"))"},
        {[] { VombrelSdk::UpdateCustomIntDicMap({}); }, R"(voUpdateCustomIntDicMap(""))"},
        {[] {
             VombrelSdk::UpdatePropNum(1, 2, 3, 4, {{1, 2}}, 5, 6);
         },
         R"(voUpdatePropNum(1,2,3,4,"1:2",5,6))"},
        {[] { VombrelSdk::UserCostGem(9); }, "voUserCostGem(9)"},
        {[] { VombrelSdk::UserGotGem(-9); }, "voUserGotGem(-9)"},
        {[] {
             VombrelSdk::OnTamANACustomEvent("shop", {{"mode", "hard"}});
         },
         R"(voOnTamANACustomEvent("shop","mode:hard"))"},
        {[] { VombrelSdk::DbgInfo("Grüße"); }, R"(voDbgInfo("Grüße"))"},
        {[] { EXPECT_EQ(VombrelSdk::GetFirstAppVersion(), 1); }, "voGetFirstAppVersion()"},
        {[] { VombrelSdk::IsGameUpdatePrompt(); }, "voIsGameUpdatePrompt()"},
        {[] { VombrelSdk::GameUpdateToStore(); }, "voGameUpdateToStore()"},
        {[] { VombrelSdk::ShowMarket("com.nockpoint"); }, R"(voShowMarket("com.nockpoint"))"},
        {[] { VombrelSdk::ShowSelfMarket(); }, "voShowSelfMarket()"},
        {[] { VombrelSdk::SendMail("a@b", "t", "c"); }, R"(voSendMail("a@b","t","c"))"},
        {[] { EXPECT_FALSE(VombrelSdk::IsPrivacySettingsButtonEnabled()); },
         "voIsPrivacySettingsButtonEnabled()"},
        {[] { VombrelSdk::ShowGDPRPrivacySettings(); }, "voShowGDPRPrivacySettings()"},
    };
    for (const auto& [call, expected] : cases) {
        call();
        // Exactly one line must come out, so an operation that also called something else would
        // fail here.
        EXPECT_THAT(sdk.calls(), ElementsAre(expected));
    }
}

TEST_F(BridgeTest, AnswersComeBackAsTheGameTakesThem) {
    // A question is the entry point's name, followed by a space and the page where the answer
    // depends on one. No bridge is started in this test: plain questions to the library do without
    // it.
    sdk.answer("voAdIsReady GameLaunch", "1");
    sdk.answer("voIsPrivacySettingsButtonEnabled", "7");
    sdk.answer("voGetFirstAppVersion", "-12");
    EXPECT_TRUE(VombrelSdk::AdIsReady("GameLaunch"));
    EXPECT_FALSE(VombrelSdk::AdIsReady("LevelFinish"));
    // Any value but 1 is false in the stand-in; the bridge takes the native 0 and 1 as they come.
    EXPECT_FALSE(VombrelSdk::IsPrivacySettingsButtonEnabled());
    EXPECT_EQ(VombrelSdk::GetFirstAppVersion(), -12);
}

TEST_F(BridgeTest, TheUserIdIsAskedForUntilThereIsOne) {
    // Asked before the bridge exists, as the data registry does.
    EXPECT_EQ(VombrelSdk::GetUserUuid(), "");
    EXPECT_EQ(VombrelSdk::GetUserUuid(), "");
    sdk.answer("voGetUserUuid", "user-0042");
    EXPECT_EQ(VombrelSdk::GetUserUuid(), "user-0042");
    sdk.answer("voGetUserUuid", "someone else");
    EXPECT_EQ(VombrelSdk::GetUserUuid(), "user-0042");
    // Four requests make three calls: the two empty answers are not kept, the third request brings
    // the id, and the fourth gets the kept one although the library would now answer differently.
    EXPECT_THAT(sdk.calls(), ElementsAre("voGetUserUuid()", "voGetUserUuid()", "voGetUserUuid()"));
}

TEST_F(BridgeTest, MapsBecomeKeyValueTexts) {
    enum class Mode { Easy, Hard };
    EXPECT_EQ(VombrelSdk::Map2AnsiString(std::map<int, int>{}), "");
    EXPECT_EQ(VombrelSdk::Map2AnsiString(std::map<int, int>{{1, 2}}), "1:2");
    EXPECT_EQ(VombrelSdk::Map2AnsiString(std::map<int, int>{{3, 10}, {7, 1}}), "3:10,7:1");
    // Keys and values go in as they are, even when they hold the separators themselves.
    EXPECT_EQ(VombrelSdk::Map2AnsiString(std::map<std::string, std::string>{{"a:b", "c,d"}}), "a:b:c,d");
    // This enum is written as its number, Win being 1, while the local Mode below is written by
    // its names.
    EXPECT_EQ(
        VombrelSdk::Map2AnsiString(std::map<int, VombrelSdk::ReplayState>{{5, VombrelSdk::ReplayState::Win}}),
        "5:1");
    // The pairs follow the map's own order, by the enum's value, so Easy comes first although Hard
    // was listed first.
    EXPECT_EQ(VombrelSdk::Map2AnsiString(std::map<Mode, int>{{Mode::Hard, 3}, {Mode::Easy, 0}}),
              "Easy:0,Hard:3");
}

TEST_F(BridgeTest, AOneShotActionRunsOnceAndTheResumeActionEveryTime) {
    start();
    VombrelSdk::AdShow("GameLaunch", [this] { ran.push_back("closed"); });
    VombrelSdk::SetCustomOnResume([this] { ran.push_back("resumed"); });
    // Both keys come from a single reading, since a second one would find the list empty.
    const std::vector<std::string> calls = sdk.calls();
    ASSERT_EQ(calls.size(), 2u);
    const int closeKey = Standin::lastKey(calls[0]);
    const int resumeKey = Standin::lastKey(calls[1]);
    EXPECT_NE(closeKey, resumeKey);
    // The first round runs both actions. In the second the close key finds its record gone, and
    // the resume action runs again.
    for (int time = 0; time < 2; ++time) {
        sdk.callBack(closeKey);
        sdk.callBack(resumeKey);
    }
    EXPECT_THAT(ran, ElementsAre("closed", "resumed", "resumed"));
}

TEST_F(BridgeTest, AnAbsentActionStillGetsAKeyThatRunsNothing) {
    VombrelSdk& bridge = start();
    VombrelSdk::AdShow("LevelFinish", nullptr);
    const int key = Standin::lastKey(sdk.calls().at(0));
    EXPECT_NE(key, VombrelSdk::noKey);
    // A null function, as above, still gets a record and a key; an absent optional gets neither
    // and gives the reserved value.
    EXPECT_EQ(bridge.AddCallbackAction(std::nullopt), VombrelSdk::noKey);
    // None of these four has anything to run: the key of the null action, the same key again, a
    // number that was not handed out here, and the reserved one. They must pass without an
    // exception or a logged error.
    sdk.callBack(key);
    sdk.callBack(key);
    sdk.callBack(12345);
    sdk.callBack(VombrelSdk::noKey);
}

TEST_F(BridgeTest, KeysOfLivingRecordsNeverRepeat) {
    VombrelSdk& bridge = start();
    std::set<int> keys;
    // Half the records are one-shot and half are kept, but none is run, so all of them stay alive
    // together. The set drops repeats, so a size of 100 means that no two keys were equal.
    for (int record = 0; record < 100; ++record)
        keys.insert(bridge.AddCallback([] {}, record % 2 == 0));
    EXPECT_EQ(keys.size(), 100u);
    EXPECT_FALSE(keys.contains(VombrelSdk::noKey));
}

TEST_F(BridgeTest, TheReviveVideoComesWithEachLevelStartAndRewardsAtTheNextTick) {
    start();
    EXPECT_FALSE(VombrelSdk::VideoIsReady("LevelRelife"));
    VombrelSdk::LevelStart(3);
    EXPECT_TRUE(VombrelSdk::VideoIsReady("LevelRelife"));
    VombrelSdk::VideoShow(
        "LevelRelife", [this] { ran.push_back("reward"); }, [this] { ran.push_back("cancel"); });
    EXPECT_FALSE(VombrelSdk::VideoIsReady("LevelRelife"));
    // The show itself must not run the reward, which waits for the tick of the next frame.
    EXPECT_THAT(ran, IsEmpty());
    runFrames(1);
    EXPECT_THAT(ran, ElementsAre("reward"));

    // Without a video ready the show is cancelled, and the reward stays registered but never comes.
    VombrelSdk::VideoShow(
        "LevelRelife", [this] { ran.push_back("reward 2"); }, [this] { ran.push_back("cancel 2"); });
    const std::string show = sdk.calls().back();
    // The second frame would reveal a cancellation that came twice or a reward that came late.
    runFrames(2);
    EXPECT_THAT(ran, ElementsAre("reward", "cancel 2"));
    // The reward key is the one before the cancel key in the call.
    const int rewardKey = std::stoi(show.substr(show.find(',') + 1));
    // Called back twice by hand, the waiting reward runs once, which shows that its record was
    // still there and was one-shot.
    sdk.callBack(rewardKey);
    sdk.callBack(rewardKey);
    EXPECT_THAT(ran, ElementsAre("reward", "cancel 2", "reward 2"));
}

TEST_F(BridgeTest, TicksEveryFrameWithTheScaledTime) {
    start();
    runFrames(3);
    EXPECT_THAT(sdk.allCalls(),
                ElementsAre(HasSubstr("voMainLoop("), HasSubstr("voMainLoop("), HasSubstr("voMainLoop(")));
    engine::time::setScale(0.5f);
    runFrames(2);
    // Two frames ran at half speed, and the second tick is the one compared, because the engine's
    // delta now holds the value of that last frame.
    const std::vector<std::string> ticks = sdk.allCalls();
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[1], fmt::format("voMainLoop({})", engine::time::delta()));
    EXPECT_NEAR(engine::time::delta(), 0.5f * engine::time::realDelta(), 1e-6f);
}

TEST_F(BridgeTest, TheStandInKeepsOnlyTheLatestCallsSoALongGameCannotFillMemory) {
    constexpr int kept = 10000;
    // This is the oldest call. With the 10000 ticks after it there are 10001, one more than is
    // kept, so it must be the one to go and a tick must stand in front.
    VombrelSdk::LevelStart(1);
    // The entry point is called directly, which fills the record without a bridge or real frames.
    auto& tick = VombrelSdk::Library().entry<decltype(voMainLoop)>("voMainLoop");
    for (int frame = 0; frame < kept; ++frame)
        tick(0.02f);
    const std::vector<std::string> calls = sdk.allCalls();
    EXPECT_EQ(calls.size(), static_cast<std::size_t>(kept));
    EXPECT_EQ(calls.front(), "voMainLoop(0.02)") << "the oldest went first";
}

TEST_F(BridgeTest, HandedOverKeysRunInTheNextFrameAndAFailureIsLoggedWithoutStoppingTheTick) {
    VombrelSdk& bridge = start();
    // The second argument says whether the record is one-shot: true lets it go after one run,
    // false keeps it for more.
    const int failing = bridge.AddCallback([] { throw std::runtime_error("the shop is closed"); }, true);
    const int later = bridge.AddCallback([this] { ran.push_back("later"); }, false);
    // The failing key is queued first on purpose: the keys behind it and the frame's tick must
    // still get their turn.
    bridge.QueueOnMainThread(failing);
    bridge.QueueOnMainThread(VombrelSdk::noKey);
    bridge.QueueOnMainThread(later);
    // Queued twice, a kept action runs twice; equal keys in the queue are not merged.
    bridge.QueueOnMainThread(later);
    EXPECT_THAT(ran, IsEmpty());
    runFrames(1);
    EXPECT_THAT(ran, ElementsAre("later", "later"));
    // A single error also shows that the reserved key was passed over in silence.
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("the shop is closed")));
    EXPECT_THAT(sdk.allCalls(), ElementsAre(HasSubstr("voMainLoop(")));
    // The one-shot is gone.
    bridge.QueueOnMainThread(failing);
    runFrames(1);
    // With the record still there the action would throw and log again, so the failed run must
    // have used it up.
    EXPECT_THAT(log.takeErrors(), IsEmpty());
}

TEST_F(BridgeTest, AnActionThatFailsWhenTheLibraryCallsBackStaysOnThisSide) {
    VombrelSdk::VombrelSdkCallback(1); // before there is a bridge: nothing to run
    VombrelSdk& bridge = start();
    const int key = bridge.AddCallback([] { throw std::logic_error("no revive left"); }, false);
    // The action runs inside this call, without a frame. Its exception has to be caught and logged
    // by the bridge, so that it does not travel through the library's own code, and this line
    // returns normally.
    sdk.callBack(key);
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("no revive left")));
}

TEST_F(BridgeTest, KeysHandedOverFromAnotherThreadRunOnTheMainThread) {
    VombrelSdk& bridge = start();
    std::atomic<int> runs = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    // The record is kept rather than one-shot, so the same key can be queued 200 times and run
    // each time.
    const int key = bridge.AddCallback(
        [&] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++runs;
        },
        false);
    std::atomic<bool> done = false;
    // Queues keys while the main thread is running frames, so that adding to the queue and
    // emptying it overlap.
    std::thread native([&] {
        for (int time = 0; time < 200; ++time)
            bridge.QueueOnMainThread(key);
        done = true;
    });
    while (!done)
        runFrames(1);
    native.join();
    // Keys queued after the last frame of the loop had emptied the queue are still waiting when
    // the flag is seen; this frame runs them, and without it the count could fall short of 200.
    runFrames(1);
    EXPECT_EQ(runs, 200);
}

TEST_F(BridgeTest, PausingTellsTheLibraryAndResumingDoesNot) {
    start();
    for (const auto kind : {engine::HostEvent::Kind::Pause, engine::HostEvent::Kind::Resume,
                            engine::HostEvent::Kind::Pause, engine::HostEvent::Kind::Resume}) {
        host.send({.kind = kind});
        runFrames(1);
    }
    // Four events give two calls, one for each pause. The ticks of the frames in between are left
    // out by this reading.
    EXPECT_THAT(sdk.calls(),
                ElementsAre("voApplicationDidEnterBackground()", "voApplicationDidEnterBackground()"));
}

TEST_F(BridgeTest, RegisteringWithoutABridgeFails) {
    // The action has to be registered before its key can go to the library, so without a bridge
    // the operation throws first and no call is recorded.
    EXPECT_THROW(VombrelSdk::AdShow("GameLaunch", [] {}), std::exception);
    EXPECT_THAT(sdk.calls(), IsEmpty());
}

TEST_F(BridgeTest, HostJobsRunWhenTheActivityIsAsked) {
    VombrelSdk& bridge = start();
    bool ran = false;
    engine::host().postJob([&] { ran = true; });
    // No frame runs between posting the job and the check, so the job must be done when this call
    // returns. The text passed in plays no part in the test.
    bridge.executeGLThreadJobs("ignored");
    EXPECT_TRUE(ran);
}

} // namespace
