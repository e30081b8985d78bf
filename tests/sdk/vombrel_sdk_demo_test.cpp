#include "sdk/vombrel_sdk_demo.h"

#include "engine/core/guard.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "sdk/ad_pages_mgr_demo.h"
#include "sdk/standin.h"
#include "support/stage.h"

#include <gmock/gmock.h>

namespace {

using engine::Button;
using engine::InputField;
using engine::Node;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// The test scene as it ships, driven through its controls.
class SdkDemoTest : public support::Stage {
protected:
    SdkDemoTest() {
        engine::registerComponents<VombrelSdkDemo>();
        EXPECT_TRUE(engine::scene::load("VombrelSdkDemo"));
        runFrames();
        // Drops whatever the loading called, so each test begins with an empty list.
        sdk.calls();
    }

    Node& at(std::string_view path) {
        // Paths start at the node that holds the demo component, and the node is looked up anew on
        // each use.
        Node* found = engine::scene::findFirst<VombrelSdkDemo>()->node().find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    /// As the event system presses, which logs what a control's action throws.
    void press(std::string_view path) {
        engine::guard("Button", [&] { at(path).get<Button>()->clicked(); });
    }
    /// Types into a field and leaves it, as a tester does.
    void type(std::string_view path, std::string text) {
        InputField& field = *at(path).get<InputField>();
        field.setText(std::move(text));
        field.clicked();
        engine::guard("InputField", [&] { field.deselected(); });
    }
    bool shown(std::string_view path) { return at(path).isActive(); }
    bool enabled(std::string_view path) { return at(path).get<Button>()->interactable; }

    /// The calls since the last time, with the action keys left out.
    std::vector<std::string> calls() {
        std::vector<std::string> found;
        for (std::string call : sdk.calls()) {
            // Masks the key, so expectations need not know its number: voAdShow("Before",3) is cut
            // after its last comma and becomes voAdShow("Before",k), while voSetCustomOnResume(3)
            // has no comma and is cut after the bracket. Video calls keep their keys.
            if (call.starts_with("voAdShow(") || call.starts_with("voSetCustomOnResume("))
                call = call.substr(0, call.find_last_of(",(") + 1) + "k)";
            found.push_back(call);
        }
        return found;
    }

    void startSdk(int group) {
        type("InitView/Group", std::to_string(group));
        press("InitView/Init");
        calls();
    }

    Standin sdk;
};

TEST_F(SdkDemoTest, TheGroupEnablesStartingWhichShowsTheMapAndStartsTheSdkWithTheResumeAd) {
    EXPECT_TRUE(shown("InitView"));
    EXPECT_FALSE(shown("MapView"));
    EXPECT_FALSE(shown("GameView"));
    EXPECT_FALSE(enabled("InitView/Init"));
    type("InitView/Group", "0");
    EXPECT_FALSE(enabled("InitView/Init"));
    type("InitView/Group", "3");
    EXPECT_TRUE(enabled("InitView/Init"));

    // Answered before the press, because starting asks about the privacy button first, ahead of
    // the library's own start.
    sdk.answer("voIsPrivacySettingsButtonEnabled", "1");
    press("InitView/Init");
    EXPECT_FALSE(shown("InitView"));
    EXPECT_TRUE(shown("MapView"));
    EXPECT_TRUE(shown("MapView/Privacy"));
    EXPECT_EQ(at("MapView/GroupText").get<InputField>()->text(), "Group 3");
    EXPECT_THAT(calls(), ElementsAre("voIsPrivacySettingsButtonEnabled()", "voInitWithUserGroup(3)",
                                     "voInitCallback()", "voSetCustomOnResume(k)"));
    EXPECT_TRUE(log.saw("【VombrelSdkDemo】: Init"));
}

TEST_F(SdkDemoTest, EachResumeShowsTheInterstitialAndLogsItsClose) {
    type("InitView/Group", "2");
    press("InitView/Init");
    // Registering the resume action is the last call of the start, so its key stands in the last
    // line.
    const int resumeKey = Standin::lastKey(sdk.calls().back());
    for (int resume = 0; resume < 2; ++resume) {
        sdk.callBack(resumeKey);
        const std::vector<std::string> shows = sdk.calls();
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_THAT(shows[0], HasSubstr(R"(voAdShow("Before",)"));
        // Closes this round's ad by its own key; the resume key must still work in the next round.
        sdk.callBack(Standin::lastKey(shows[0]));
    }
    EXPECT_TRUE(log.saw("CustomOnResume"));
    EXPECT_TRUE(log.saw("CustomOnResume onAdClosed"));
}

TEST_F(SdkDemoTest, ALevelRunsFromStartToItsEndsWithTheExitAdEachTime) {
    startSdk(1);
    EXPECT_FALSE(shown("MapView/Privacy"));
    type("MapView/Level", "7");
    press("MapView/LevelStart");
    EXPECT_TRUE(shown("GameView"));
    EXPECT_FALSE(shown("MapView"));
    EXPECT_THAT(calls(), ElementsAre("voLevelStart(7)"));

    const auto exitAd = {std::string(R"(voIsPrivacySettingsButtonEnabled())"),
                         std::string(R"(voAdIsReady("Before"))"), std::string(R"(voAdShow("Before",k))")};
    struct End {
        const char* button;
        std::string event;
    };
    for (const End& end : {End{"GameView/LevelSuccess", R"(voLevelFinish(7,0,0,0,0,0,""))"},
                           End{"GameView/LevelFail", R"(voLevelFail(7,0,0,""))"},
                           End{"GameView/LevelQuit", R"(voLevelQuit(7,0,0,""))"}}) {
        press(end.button);
        EXPECT_TRUE(shown("MapView")) << end.button;
        std::vector<std::string> expected(exitAd);
        expected.push_back(end.event);
        EXPECT_EQ(calls(), expected) << end.button;
        // Each end leaves the game view, so the level is started again for the next one; the last
        // round leaves it running for the replay below.
        press("MapView/LevelStart");
        calls();
    }

    // A replay ends the level and starts it again at once.
    press("GameView/LevelReplay");
    std::vector<std::string> expected(exitAd);
    expected.insert(expected.end(), {R"(voLevelReplay(7,0,0,""))", "voLevelStart(7)"});
    EXPECT_EQ(calls(), expected);
    EXPECT_TRUE(shown("GameView"));
}

TEST_F(SdkDemoTest, TheMapAndLevelButtonsReachTheirAdsAndThePrivacyScreen) {
    sdk.answer("voIsPrivacySettingsButtonEnabled", "1");
    startSdk(1);
    // This button shows its ad without first asking whether it is ready.
    press("MapView/ShowLuckOut");
    press("MapView/Privacy");
    EXPECT_THAT(calls(), ElementsAre(R"(voAdShow("Before",k))", "voShowGDPRPrivacySettings()"));

    // The launch ad is asked for until a request finds it ready.
    sdk.answer("voAdIsReady Before", "1");
    press("MapView/ShowGameLaunch");
    press("MapView/ShowGameLaunch");
    // The two presses make one question and one show between them.
    EXPECT_THAT(calls(), ElementsAre(R"(voAdIsReady("Before"))", R"(voAdShow("Before",k))"));

    press("MapView/LevelStart");
    calls();
    press("GameView/ShowLevelRelifeVideo");
    // Read without the masking, as both keys are needed. In a call such as
    // voVideoShow("Relive",4,5) the reward key 4 follows the first comma, where parsing stops at
    // the next one, and the cancel key 5 follows the last.
    const std::vector<std::string> video = sdk.calls();
    ASSERT_EQ(video.size(), 1u);
    EXPECT_THAT(video[0], HasSubstr(R"(voVideoShow("Relive",)"));
    // Neither the reward nor the cancellation has an action to run.
    sdk.callBack(std::stoi(video[0].substr(video[0].find(',') + 1)));
    sdk.callBack(Standin::lastKey(video[0]));
    EXPECT_TRUE(log.saw("【VombrelSdkDemo】: ShowLevelRelifeVideo"));
}

TEST_F(SdkDemoTest, ATextThatIsNoNumberFailsItsActionWithAnErrorNamingIt) {
    type("InitView/Group", "two");
    // Taking the error marks it as expected; one left in the log would fail the test at its end.
    EXPECT_THAT(log.takeErrors(), Contains(HasSubstr("\"two\" is not a whole number")));
    startSdk(1);
    type("MapView/Level", "");
    EXPECT_THAT(log.takeErrors(), Contains(HasSubstr("\"\" is not a whole number")));
    // The text is set without leaving the field, so the number is refused when the start button's
    // action reads it.
    at("MapView/Level").get<InputField>()->setText("7x");
    press("MapView/LevelStart");
    EXPECT_THAT(log.takeErrors(), Contains(HasSubstr("\"7x\" is not a whole number")));
    EXPECT_TRUE(shown("MapView"));
    // The number is refused before the library hears of a level, so no start is recorded and the
    // map stays.
    EXPECT_THAT(calls(), testing::IsEmpty());
}

} // namespace
