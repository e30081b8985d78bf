/*
 * Drives the revive, success, failure and quit screens and the lobby's result panel over a booted
 * game, then draws them at three window sizes. A test sets hearts and a result on the shared
 * player, shows a screen, lets game time run and reads the outcome from named nodes, the player,
 * static flags and the notifications heard. The helpers look a view up by its type and take the
 * first in the scene, so an earlier view has to be gone before the next of that type is checked.
 * Hooks on the view classes replace what would open next.
 */
#include "../../framework/boot/booted_game.h"
#include "../../sdk/standin.h"
#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/render.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/sound/sound_engine.h"
#include "gameplay/match/player_info.h"
#include "screens/lobby/game_mediator.h"
#include "screens/lobby/win_or_lose_view.h"
#include "screens/results/game_failed_view.h"
#include "screens/results/game_quit_view.h"
#include "screens/results/game_relife_view.h"
#include "screens/results/game_success_view.h"
#include "sdk/tam_recorder.h"

#include <gmock/gmock.h>

using namespace engine;
using QV::Data::PlayerProxy;
using testing::ElementsAre;

namespace {

/// The result screens over the booted game, with a listener for what they announce.
class ResultScreensTest : public support::BootedGame {
protected:
    // Writes the names into the fixture's list by reference, so that list must outlive every
    // notification that arrives here.
    class Heard final : public engine::mvc::Mediator {
    public:
        explicit Heard(std::vector<std::string>& names) : Mediator("Heard", nullptr), names(names) {}
        // Only these three names are recorded, so a check for exactly "MatchEnd" also proves that
        // neither "Relife" nor "ready" was sent, but says nothing about other notifications.
        std::vector<std::string_view> ListNotificationInterests() const override {
            return {"Relife", "MatchEnd", "ready"};
        }
        void HandleNotification(const engine::mvc::Notification& notification) override {
            names.push_back(notification.name);
        }

    private:
        std::vector<std::string>& names;
    };

    // The window size is set in the constructor because SetUp boots the game afterwards, and the
    // boot must already find it.
    explicit ResultScreensTest(IVec2 window = {540, 960}) { host.device.windowSize = window; }

    // The listener is registered after the boot, so announcements made while booting are not
    // recorded. Each test starts with a fresh player in Play mode.
    void SetUp() override {
        boot();
        runFrames(2);
        KilnFacade::Instance().RegisterMediator(std::make_shared<Heard>(announced));
        player().create(1, 100, 1, 1, 3, Hand::RightHand, 7, GameMode::Play);
    }

    static PlayerProxy& player() { return *RuntimeProxy<PlayerProxy>(); }
    // Relies on AddHeart filling the hearts up, then spends the surplus. With a maximum of 5 and 3
    // wanted, the loop runs for 3 and 4 and uses two hearts.
    static void setHearts(int hearts) {
        player().AddHeart();
        for (int i = hearts; i < PlayerProxy::MaxHeart; ++i)
            player().UseHeart();
    }
    // Phase and score are independent here: nothing checks the score against the thresholds of 90,
    // 60 and 30, so a copper result may carry 1234 points. Only the Fail phase counts as a loss;
    // any other phase passed in is a win.
    static PlayerShootParam result(ShootPhase phase, int score, bool isNew = true) {
        PlayerShootParam param;
        param.isNewLevel = isNew;
        param.level = 3;
        param.score = score;
        param.winLose = phase == ShootPhase::Fail ? WinOrLose::Lose : WinOrLose::Win;
        param.phase = phase;
        param.GoldScore = 90, param.SilverScore = 60, param.CopperScore = 30;
        return param;
    }
    // Returns a copy of the table's entry; the id must exist in the table, as the result of the
    // lookup is dereferenced directly.
    static ProChallengeData level(int id) {
        return *Proxy<QV::Data::ChallengeProxy>()->getChallenge().find(id);
    }

    template <class View>
    static View* shown() {
        // Null when no such view is in the scene, which the tests use to see that a screen has
        // closed.
        return scene::findFirst<View>();
    }
    template <class View>
    static Node& part(std::string_view path) {
        // The view itself must be shown. A wrong path throws with the path in the message, which
        // fails the one test instead of ending the whole run on a null node.
        Node* found = shown<View>()->node().find(path);
        if (!found)
            throw std::runtime_error(std::string("no ") + std::string(path));
        return *found;
    }
    template <class View>
    static void click(std::string_view path) {
        part<View>(path).template get<Button>()->clicked();
    }
    template <class View>
    static std::string textOf(std::string_view path) {
        return part<View>(path).template get<Text>()->text;
    }

    /// The channels playing a clip of this name.
    static int playing(std::string_view name) {
        int count = 0;
        for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
            const AudioSource& channel = *SoundEngine::Instance().channel(i);
            if (channel.isPlaying() && channel.clip() && channel.clip()->name() == name)
                ++count;
        }
        return count;
    }

    // Gives up after 300 frames without failing, so the caller has to check the active scene
    // afterwards.
    void runUntilScene(const std::string& name) {
        for (int frame = 0; frame < 300 && scene::activeName() != name; ++frame)
            runFrames();
    }

    /// The hearts of a failure or quit screen: which show, and which are broken.
    template <class View>
    static std::string heartRow() {
        // One character for each heart from the left: "_" for hidden, "x" for broken, "o" for
        // whole. Hidden is tested first, so a hidden heart never shows its sprite in the row.
        std::string row;
        for (int i = 0; i < PlayerProxy::MaxHeart; ++i) {
            Node& heart = part<View>(fmt::format("panel/hearts/heart{}", i));
            const bool broken = heart.get<Image>()->sprite->name() == "heart_broken";
            row += !heart.isActiveSelf() ? '_' : broken ? 'x' : 'o';
        }
        return row;
    }

    // In the order of arrival, and not cleared between the steps of a test.
    std::vector<std::string> announced;
    Standin sdk;
};

TEST_F(ResultScreensTest, TheReviveOfferCountsDownOnceAndStaysOpenUntilThePlayerChooses) {
    EXPECT_FALSE(GameRelifeView::CheckAndShow()) << "no video, no offer";
    EXPECT_FALSE(shown<GameRelifeView>());

    // With this event recorded the same call that was refused above succeeds.
    TamRecorder::LevelInfoEvent(2, TamRecorder::LevelStatus::LevelState_start);
    ASSERT_TRUE(GameRelifeView::CheckAndShow());
    runFrames();
    EXPECT_EQ(textOf<GameRelifeView>("panel/clock/count"), "5");
    EXPECT_EQ(textOf<GameRelifeView>("panel/arrows/count"), "+3");

    std::vector<std::string> counted;
    // Samples the clock every 0.05 seconds and notes a figure only when it differs from the last
    // one noted. A skipped number would be missing from the list, and a countdown that began again
    // would add a second "5" behind the "0".
    for (float t = 0; t < 7.5f; t += 0.05f) {
        runSeconds(0.05f);
        Node& count = part<GameRelifeView>("panel/clock/count");
        if (count.isActiveSelf() && (counted.empty() || counted.back() != count.get<Text>()->text))
            counted.push_back(count.get<Text>()->text);
    }
    EXPECT_THAT(counted, ElementsAre("5", "4", "3", "2", "1", "0"));
    EXPECT_FALSE(part<GameRelifeView>("panel/clock/ring").isActiveSelf());
    EXPECT_FALSE(part<GameRelifeView>("panel/clock/count").isActiveSelf());
    EXPECT_TRUE(part<GameRelifeView>("panel/clock/waiting").isActive()) << "the spent clock is left bare";
    ASSERT_TRUE(shown<GameRelifeView>()) << "nothing closes it by time";
    // Running out of time must not count as a decision: "MatchEnd" may come only from the close
    // button pressed below.
    EXPECT_TRUE(announced.empty());

    click<GameRelifeView>("panel/close");
    runFrames();
    EXPECT_FALSE(shown<GameRelifeView>());
    EXPECT_THAT(announced, ElementsAre("MatchEnd"));
}

TEST_F(ResultScreensTest, AReviveOfflineOnlyOpensTheTipAndAWatchedVideoGivesThreeArrowsThatStay) {
    int tips = 0;
    // The hook takes the place of the real network popup, so the test can count how often it is
    // asked for.
    GameRelifeView::showNetworkTip = [&] { ++tips; };
    TamRecorder::LevelInfoEvent(2, TamRecorder::LevelStatus::LevelState_start);
    ASSERT_TRUE(GameRelifeView::CheckAndShow());
    runFrames();
    // The count is static and may hold arrows from before, so the test compares against this value
    // and not against zero.
    const int before = PlayerInfo::rewardArrowCnt;

    host.device.internetReachable = false;
    click<GameRelifeView>("panel/revive");
    runFrames(2);
    EXPECT_EQ(tips, 1);
    EXPECT_TRUE(shown<GameRelifeView>());
    EXPECT_EQ(PlayerInfo::rewardArrowCnt, before);

    // The offer is still open after the offline attempt, so the same button is pressed again, this
    // time with a network. The tip count must stay at 1.
    host.device.internetReachable = true;
    click<GameRelifeView>("panel/revive");
    runFrames(2);
    EXPECT_FALSE(shown<GameRelifeView>());
    EXPECT_THAT(announced, ElementsAre("Relife"));
    EXPECT_EQ(PlayerInfo::rewardArrowCnt, before + GameRelifeView::AddArrowNum);
    EXPECT_EQ(tips, 1);
}

TEST_F(ResultScreensTest, TheSuccessScreenShowsAStarPerMedalAndTheScoreThenGoesToTheLobby) {
    struct Case {
        ShootPhase phase;
        const char* stars;
        const char* title; // the one title of the ribbon that shows
    };
    // The stars fill from the left, one for copper up to three for gold, and exactly one ribbon
    // title is active for each medal. The score of 1234 is the same throughout, so the difference
    // comes from the phase alone.
    for (const Case& c :
         {Case{ShootPhase::Copper, "100", "title_copper"}, Case{ShootPhase::Silver, "110", "title_silver"},
          Case{ShootPhase::Gold, "111", "title"}}) {
        player().setShootParam(result(c.phase, 1234));
        GameSuccessView::Show(&player());
        runFrames(2);
        std::string stars;
        for (int i = 0; i < 3; ++i)
            stars += part<GameSuccessView>(fmt::format("panel/stars/s{}/star", i)).isActiveSelf() ? '1' : '0';
        EXPECT_EQ(stars, c.stars);
        EXPECT_EQ(textOf<GameSuccessView>("panel/score"), "Score:1234");
        for (const char* title : {"title_copper", "title_silver", "title"})
            EXPECT_EQ(part<GameSuccessView>(fmt::format("panel/ribbon/{}", title)).isActiveSelf(),
                      std::string_view(title) == c.title)
                << title << " after a " << c.stars << " result";
        // The animator is given the phase's number less one, so the order of the values in
        // ShootPhase matters to the animation.
        EXPECT_EQ(shown<GameSuccessView>()->node().get<Animator>()->getInteger("Star"),
                  static_cast<int>(c.phase) - 1);
        // Removed at once, so that the next round does not find this view first and check the
        // wrong medal.
        shown<GameSuccessView>()->node().destroyNow();
    }

    player().setShootParam(result(ShootPhase::Gold, 99));
    GameSuccessView::Show(&player());
    runSeconds(0.5f);
    EXPECT_EQ(playing("SE_GOLDMEDALCLEAR"), 1) << "the gold fanfare";
    // Together with the half second above this makes 1.7 seconds, just short of the 1.87 at which
    // the screen leaves.
    runSeconds(1.2f);
    EXPECT_NE(scene::activeName(), "Game") << "not before 1.87 s";
    runUntilScene("Game");
    EXPECT_EQ(scene::activeName(), "Game");
}

TEST_F(ResultScreensTest, TheFailureScreenSpendsAHeartShowsItBreakingAndOffersTheLevelAgain) {
    struct Case {
        int hearts;
        const char* row;
    };
    // The optional tells "the popup was never asked for" apart from "it was asked for with an
    // empty action".
    std::optional<std::function<void(const ProChallengeData&)>> retry;
    GameFailedView::showEnterView = [&](const ProChallengeData& lost, auto play, auto) {
        EXPECT_EQ(lost.ID, 3);
        retry = std::move(play);
    };
    // The screen spends the heart as it opens. From 3 hearts, 0 and 1 stay whole, heart 2 is
    // hidden while it breaks, and 3 and 4 were already gone: "oo_xx". From 5, only the last is
    // hidden: "oooo_".
    for (const Case& c : {Case{3, "oo_xx"}, Case{5, "oooo_"}}) {
        setHearts(c.hearts);
        const ProChallengeData lost = level(3);
        GameFailedView::Show(&player(), &lost);
        runFrames();
        EXPECT_EQ(player().GetHeart(), c.hearts - 1);
        EXPECT_EQ(heartRow<GameFailedView>(), c.row) << c.hearts;
        // The breaking heart has to lie over the hidden one, which is the heart whose index is the
        // count after the loss: heart 2 when 3 were left.
        const auto& breaking = *part<GameFailedView>("panel/hearts/heartBreak").get<RectTransform>();
        const auto& lostHeart =
            *part<GameFailedView>(fmt::format("panel/hearts/heart{}", c.hearts - 1)).get<RectTransform>();
        EXPECT_FLOAT_EQ(breaking.anchoredPosition().x, lostHeart.anchoredPosition().x);
        shown<GameFailedView>()->node().destroyNow();
    }

    // Leaving with a heart left: the popup, whose play action replays the level while the result says it
    // failed.
    setHearts(2);
    // Two hearts were set, so one remains after the loss and the popup can offer the level again.
    player().setShootParam(result(ShootPhase::Fail, 10));
    const ProChallengeData lost = level(3);
    GameFailedView::Show(&player(), &lost);
    // The two runs bracket the moment of leaving: nothing after 3.8 seconds, the popup by 4.2.
    runSeconds(3.8f);
    EXPECT_FALSE(retry);
    runSeconds(0.4f);
    ASSERT_TRUE(retry);
    runFrames();
    EXPECT_FALSE(shown<GameFailedView>());
    (*retry)(lost);
    runUntilScene("Game");
    EXPECT_EQ(scene::activeName(), "Game");
}

TEST_F(ResultScreensTest, FailingOnTheLastHeartGoesToTheMapAndWithoutALevelNothingIsSpent) {
    setHearts(2);
    // Without a level the view must be gone after one frame and both hearts must be left.
    GameFailedView::Show(&player(), nullptr);
    runFrames();
    EXPECT_FALSE(shown<GameFailedView>());
    EXPECT_EQ(player().GetHeart(), 2);

    bool popup = false;
    // Accepts whatever arguments the view passes, since only the fact of the call matters here.
    GameFailedView::showEnterView = [&](auto&&...) { popup = true; };
    // This heart is spent on opening, leaving none: heart 0 is hidden and the other four are
    // broken.
    setHearts(1);
    player().setShootParam(result(ShootPhase::Fail, 10));
    const ProChallengeData lost = level(3);
    GameFailedView::Show(&player(), &lost);
    runFrames();
    EXPECT_EQ(heartRow<GameFailedView>(), "_xxxx");
    runSeconds(4.1f);
    EXPECT_FALSE(popup);
    EXPECT_EQ(player().shootParam().phase, ShootPhase::None) << "the whole result is cleared";
    EXPECT_EQ(player().shootParam().score, 0);
    runUntilScene("Game");
    EXPECT_EQ(scene::activeName(), "Game");
}

TEST_F(ResultScreensTest, TheAbandonConfirmationSpendsAHeartOnlyWhenConfirmed) {
    setHearts(4);
    int abandoned = 0;
    GameQuitView::Show([&] { ++abandoned; });
    runFrames();
    EXPECT_EQ(textOf<GameQuitView>("panel/desc"),
              Proxy<QV::Data::StringProxy>()->Text(GameQuitView::DescTextId));
    // The row already shows what confirming would cost: of 4 hearts, 0 to 2 are whole, heart 3 is
    // the one at stake and heart 4 was missing before. The player still has all 4 at this point.
    EXPECT_EQ(heartRow<GameQuitView>(), "ooo_x");
    EXPECT_EQ(part<GameQuitView>("panel/hearts/heartBreak").get<RectTransform>()->anchoredPosition(),
              part<GameQuitView>("panel/hearts/heart3").get<RectTransform>()->anchoredPosition());

    for (const char* cancel : {"panel/cancel", "panel/close"}) {
        // The first round uses the screen opened above; the second has to open its own, because
        // cancelling closed it.
        if (!shown<GameQuitView>())
            GameQuitView::Show([&] { ++abandoned; });
        runFrames();
        click<GameQuitView>(cancel);
        runFrames();
        EXPECT_FALSE(shown<GameQuitView>()) << cancel;
    }
    EXPECT_EQ(player().GetHeart(), 4);
    EXPECT_EQ(abandoned, 0);

    GameQuitView::Show([&] { ++abandoned; });
    runFrames();
    // Only here may the heart be spent and the action run, once each.
    click<GameQuitView>("panel/confirm");
    runFrames();
    EXPECT_EQ(player().GetHeart(), 3);
    EXPECT_EQ(abandoned, 1);
    EXPECT_FALSE(shown<GameQuitView>());
}

/// The lobby's result panel, as the lobby places it.
class ResultPanelTest : public ResultScreensTest {
protected:
    WinOrLoseView& panel(const PlayerShootParam& param, std::function<void()> tryMore = {}) {
        // The canvas is built on the first call and shared by later panels of the same test.
        if (!root)
            root = &build(R"({"components": {"Canvas": {}, "CanvasScaler": {}}})");
        Node& placed = instantiate(ResLoaderMgr::Instance().Load<Template>("UnPack/WinOrFail"), root);
        auto& view = *placed.get<WinOrLoseView>();
        view.showWinOrLose(param, std::move(tryMore));
        // A panel with nothing to wait for can remove itself during this frame. The returned
        // reference is then dead, so use it only when the panel is known to stay.
        runFrames();
        return view;
    }

    /// Where the lobby puts the panel.
    Node* root = nullptr;
};

TEST_F(ResultPanelTest, AWinShowsItsMedalTheThresholdsAndTheGoldWonAndPlaysOn) {
    // The flags are static and keep their values between tests; they are cleared so that the true
    // values checked below can only come from this panel.
    GameMediator::IsNewLevel = GameMediator::IsShowGiftBoxAnim = false;
    PlayerShootParam won = result(ShootPhase::Gold, 95);
    won.currency = 40;
    player().setRewardBowId(200); // a bow pending in the gift box, so that the panel stays
    int playedOn = 0;
    panel(won, [&] { ++playedOn; });
    EXPECT_EQ(textOf<WinOrLoseView>("panel/score"), "Score: 95");
    EXPECT_EQ(textOf<WinOrLoseView>("panel/thresholds/gold/value"), "90");
    EXPECT_EQ(textOf<WinOrLoseView>("panel/thresholds/silver/value"), "60");
    EXPECT_EQ(textOf<WinOrLoseView>("panel/thresholds/copper/value"), "30");
    EXPECT_EQ(textOf<WinOrLoseView>("panel/gold/amount"), "40");
    EXPECT_EQ(part<WinOrLoseView>("panel/medal").get<Image>()->sprite->name(), "medal_gold");
    EXPECT_TRUE(GameMediator::IsNewLevel);
    EXPECT_TRUE(GameMediator::IsShowGiftBoxAnim) << "the first win of level 3";
    EXPECT_TRUE(part<WinOrLoseView>("panel/goWin").isActiveSelf());

    // Playing on runs the given action and leaves the panel in place, which is why "next" can
    // still be pressed afterwards.
    click<WinOrLoseView>("panel/playOn");
    EXPECT_EQ(playedOn, 1);
    click<WinOrLoseView>("panel/next");
    runFrames();
    EXPECT_TRUE(GameMediator::IsEnterNextLevel);
    EXPECT_FALSE(shown<WinOrLoseView>());
    EXPECT_THAT(announced, ElementsAre("ready"));
}

TEST_F(ResultPanelTest, AnEmptyGiftBoxLeavesAtOnceAndALossPlaysTheLosingState) {
    GameMediator::IsEnterNextLevel = false;
    // A hook that returns false reports that there was no gift box to show, so the panel has no
    // reason to stay and goes on to the next level within the frame that panel() runs.
    WinOrLoseView::showGiftBox = [](const PlayerShootParam&, Ref<Button>) { return false; };
    panel(result(ShootPhase::Silver, 70));
    EXPECT_FALSE(shown<WinOrLoseView>());
    EXPECT_TRUE(GameMediator::IsEnterNextLevel);
    EXPECT_THAT(announced, ElementsAre("ready"));

    // The hook is static too, so it is taken out before the second panel, and the flag is reset to
    // show whether the loss sets it.
    WinOrLoseView::showGiftBox = nullptr;
    GameMediator::IsEnterNextLevel = false;
    // No currency is set on this result, which is why the panel must read "0".
    PlayerShootParam lost = result(ShootPhase::Fail, 5, false);
    panel(lost);
    runSeconds(0.5f);
    EXPECT_TRUE(part<WinOrLoseView>("panel/goLose").isActiveSelf());
    EXPECT_FALSE(part<WinOrLoseView>("panel/goWin").isActiveSelf());
    EXPECT_EQ(textOf<WinOrLoseView>("panel/gold/amount"), "0") << "no gold won";
    EXPECT_EQ(part<WinOrLoseView>("panel/medal").get<Image>()->sprite->name(), "medal_empty");
    // Unlike "next", going back closes the panel without asking for the next level.
    click<WinOrLoseView>("panel/back");
    runFrames();
    EXPECT_FALSE(GameMediator::IsEnterNextLevel);
    EXPECT_FALSE(shown<WinOrLoseView>());
}

} // namespace

namespace {

/// Each result screen drawn at one window size; the pictures go to `NOCKPOINT_PICTURES` when it is set.
class ResultPicturesTest : public ResultScreensTest, public testing::WithParamInterface<IVec2> {
protected:
    // GetParam is a static function of its interface, so it can be called here although that base
    // is constructed only after ResultScreensTest.
    ResultPicturesTest() : ResultScreensTest(GetParam()) {}

    // Drawing is on only while the picture is made. The 2.2 seconds are game time the screen
    // passes through, so a screen that leaves sooner cannot be taken with this helper.
    void picture(const std::string& name) {
        host.drawing = true;
        runSeconds(2.2f);
        runFrames(2);
        if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
            render::savePicture(fmt::format("{}/{}_{}x{}.png", folder, name, GetParam().x, GetParam().y));
        const Bitmap frame = render::lastFrame();
        const Pixel centre = frame.at(GetParam().x / 2, GetParam().y / 2);
        // The test scene clears to ff00ff, whose channels add up to 255 + 0 + 255 = 510. A centre
        // pixel with that sum counts as bare background; only the sum is compared, not the
        // channels.
        EXPECT_NE(centre.r + centre.g + centre.b, 0xff + 0xff) << name << ": the screen covers the middle";
        host.drawing = false;
    }
    // Removes whatever is up by the name of its node; "panel" is the canvas that the test builds
    // for the lobby result.
    void clear() {
        for (const char* kind :
             {"GameRelifeView", "GameSuccessView", "GameFailedView", "GameQuitView", "panel"})
            if (Node* found = scene::find(kind))
                found->destroyNow();
    }
};

TEST_P(ResultPicturesTest, EveryScreenIsDrawn) {
    // A scene with nothing but a camera, so whatever is drawn over the magenta comes from the
    // screen under test.
    addScene("Pictures", R"({"children": [{"name": "eye", "components": {"Camera": {
        "clearFlags": "Color", "backgroundColor": "#ff00ff"}}}]})");
    scene::load("Pictures");
    runFrames(2);
    setHearts(3);
    PlayerShootParam won = result(ShootPhase::Gold, 1234);
    won.currency = 120;
    player().setShootParam(won);

    TamRecorder::LevelInfoEvent(2, TamRecorder::LevelStatus::LevelState_start);
    ASSERT_TRUE(GameRelifeView::CheckAndShow());
    picture("revive");
    // The offer stays once its countdown has run out.
    runSeconds(5);
    // By now 7.2 seconds have passed since the offer opened, and the helper adds 2.2 more before
    // it takes the picture.
    picture("revive_ended");
    clear();

    GameSuccessView::Show(&player());
    // Not taken with picture(): its 2.2 seconds would pass the 1.87 at which the success screen
    // leaves, so the shot is made at 1.5.
    host.drawing = true;
    runSeconds(1.5f);
    if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
        render::savePicture(fmt::format("{}/success_{}x{}.png", folder, GetParam().x, GetParam().y));
    host.drawing = false;
    clear();
    runFrames();

    const ProChallengeData lost = level(3);
    GameFailedView::Show(&player(), &lost);
    host.drawing = true;
    // The shot comes well before the screen leaves by itself, about four seconds after it opened.
    // Opening it has spent a heart, so the quit screen drawn next starts from two.
    runSeconds(0.9f);
    if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
        render::savePicture(fmt::format("{}/failure_{}x{}.png", folder, GetParam().x, GetParam().y));
    host.drawing = false;
    clear();
    runFrames();

    GameQuitView::Show({});
    picture("abandon");
    clear();

    // As in the panel tests, a pending bow keeps the panel from leaving before it is drawn.
    player().setRewardBowId(200);
    Node& root = build(R"({"name": "panel", "components": {"Canvas": {}, "CanvasScaler": {}}})");
    Node& placed = instantiate(ResLoaderMgr::Instance().Load<Template>("UnPack/WinOrFail"), &root);
    placed.get<WinOrLoseView>()->showWinOrLose(won, {});
    picture("lobby_result");
}

// Width over height is about 0.56, 0.43 and 0.75, so the layout is drawn at a middle, a narrow and
// a wide shape. The size also becomes the name of the test, as in 540x960.
INSTANTIATE_TEST_SUITE_P(Windows, ResultPicturesTest,
                         testing::Values(IVec2{540, 960}, IVec2{450, 1050}, IVec2{768, 1024}),
                         [](const testing::TestParamInfo<IVec2>& size) {
                             return fmt::format("{}x{}", size.param.x, size.param.y);
                         });

} // namespace
