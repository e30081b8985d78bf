/*
 * Exercises the panels that lie over every scene: the quit dialog, the error panel, the loading
 * overlay and the message box. Most tests boot the game, take the view it has made, drive it by
 * notification, back key or button, and run time past the fade before looking again. The quit
 * dialog depends on the current scene, so tests enter a scene before opening it. Leaving the game
 * is judged by the host's terminated flag and by the bytes of the saved profile.
 */
#include "../../framework/boot/booted_game.h"
#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "framework/boot/global.h"
#include "framework/scene/kiln_utils.h"
#include "framework/state/game_play_fsm.h"
#include "screens/overlays/error_view.h"
#include "screens/overlays/loading_view.h"
#include "screens/overlays/message_box.h"
#include "screens/overlays/quit_view.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

class OverlaysTest : public support::BootedGame {
protected:
    /// The quit dialog that the splash screen makes once the tables are read.
    QuitView& quitDialog() {
        boot();
        runFrames(2);
        // Two frames after booting, the dialog exists but is closed. A missing one throws, because
        // an ASSERT cannot be used in a function that returns a value.
        QuitView* view = scene::findFirst<QuitView>();
        if (!view)
            throw std::runtime_error("no quit dialog");
        return *view;
    }
    /// The dialog as the pause button opens it in a match on a field.
    QuitView& quitDialogInAField() {
        QuitView& view = quitDialog();
        // The scene must change before the dialog opens, since that decides which of its two
        // panels shows: ShootQuit on a field, GameQuit in Game, Shoot and Rec.
        enterScene("Bake_Military");
        KilnFacade::Instance().SendNotification("quit");
        runSeconds(0.3f);
        return view;
    }
    // The path must exist, as the result of find is dereferenced unchecked.
    static Node& part(QuitView& view, std::string_view path) { return *view.node().find(path); }
    // Only the Canvas child is switched off when the dialog closes; the node that holds the view
    // is not what this checks.
    static bool open(QuitView& view) { return part(view, "Canvas").isActiveSelf(); }
    // Fires the button's handlers directly, without a pointer event, so they have run by the time
    // this returns.
    static void click(QuitView& view, std::string_view path) { part(view, path).get<Button>()->clicked(); }

    // The key is seen only when a frame runs.
    void pressBack() {
        host.press(Key::Back);
        runFrames();
    }

    // Jumps through the game's state machine, starting from whichever scene it is in now.
    static void enterScene(const std::string& name) {
        KilnUtils::JumpToScene(Core::GameFSM, Core::GameFSM->CurScene(), name);
    }

    // The raw bytes of the first usr.bin under the data folder, or an empty string when there is
    // none, so a first save also counts as a change.
    std::string profileFile() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder.path()))
            if (entry.path().filename() == "usr.bin") {
                std::ifstream in(entry.path(), std::ios::binary);
                return (std::ostringstream() << in.rdbuf()).str();
            }
        return {};
    }
};

// Follows the status through one full cycle: FadeIn_Begin, FadeIn_End, FadeOut_Begin, FadeOut_End.
// A back press acts only in the two End states.
TEST_F(OverlaysTest, TheBackKeyOpensAndClosesTheDialogAndPressesDuringAFadeAreIgnored) {
    QuitView& view = quitDialog();
    EXPECT_FALSE(open(view));

    pressBack();
    EXPECT_EQ(view.Status(), QuitView::QuitStatus::FadeIn_Begin);
    EXPECT_TRUE(open(view));
    EXPECT_TRUE(part(view, "Canvas/panel/GameQuit").isActiveSelf());
    EXPECT_FALSE(part(view, "Canvas/panel/ShootQuit").isActiveSelf());
    EXPECT_EQ(part(view, "Canvas/panel/GameQuit/content").get<Text>()->text,
              "Put down the bow and leave the game?");
    pressBack();
    EXPECT_EQ(view.Status(), QuitView::QuitStatus::FadeIn_Begin) << "a press during the fade does nothing";

    // Longer than the fade, so the next press is accepted.
    runSeconds(0.3f);
    EXPECT_EQ(view.Status(), QuitView::QuitStatus::FadeIn_End);
    pressBack();
    EXPECT_EQ(view.Status(), QuitView::QuitStatus::FadeOut_Begin);
    runSeconds(0.3f);
    EXPECT_EQ(view.Status(), QuitView::QuitStatus::FadeOut_End);
    EXPECT_FALSE(open(view));

    // "quit" opens it too, and each of the cancel buttons closes it.
    for (const char* cancel : {"Canvas/panel/GameQuit/cancel", "Canvas/panel/close"}) {
        KilnFacade::Instance().SendNotification("quit");
        runSeconds(0.3f);
        EXPECT_TRUE(open(view)) << cancel;
        click(view, cancel);
        runSeconds(0.3f);
        EXPECT_FALSE(open(view)) << cancel;
    }
    EXPECT_FALSE(host.terminated);
}

TEST_F(OverlaysTest, LeavingTheGameEndsTheProcessAfterWritingAChangedProfile) {
    QuitView& view = quitDialog();
    // Each turn opens the dialog with one back press and closes it with the next, so the following
    // scene starts from a closed dialog.
    for (const char* scene : {"Game", "Shoot", "Rec"}) {
        enterScene(scene);
        pressBack();
        runSeconds(0.3f);
        EXPECT_TRUE(part(view, "Canvas/panel/GameQuit").isActiveSelf()) << scene;
        EXPECT_FALSE(part(view, "Canvas/panel/ShootQuit").isActiveSelf()) << scene;
        pressBack();
        runSeconds(0.3f);
    }

    const std::string before = profileFile();
    // Any new value will do; it makes the profile differ from what was last saved.
    RuntimeProxy<PlayerProxy>()->setHeartUtcTicks(123456789);
    pressBack();
    runSeconds(0.3f);
    click(view, "Canvas/panel/GameQuit/quit");
    // No frame runs between the click and these checks, so both the save and the exit have to
    // happen inside the click.
    EXPECT_TRUE(host.terminated);
    EXPECT_NE(profileFile(), before);
}

TEST_F(OverlaysTest, TheErrorPanelsCloseButtonEndsTheProcessAfterWritingAChangedProfile) {
    boot();
    runFrames(2);
    const std::string before = profileFile();
    RuntimeProxy<PlayerProxy>()->setHeartUtcTicks(123456789);
    Global::ShowError("The game cannot go on.");
    runFrames();
    // ShowError logs its message too, and that one expected error is taken off the log here.
    EXPECT_EQ(log.takeErrors().size(), 1U);
    Node* close = scene::findFirst<ErrorView>()->node().find("panel/close");
    ASSERT_NE(close, nullptr);
    // Showing the error does not end the game by itself; only the button does.
    EXPECT_FALSE(host.terminated);
    close->get<Button>()->clicked();
    EXPECT_TRUE(host.terminated);
    EXPECT_NE(profileFile(), before);
}

TEST_F(OverlaysTest, InAFieldTheDialogAbandonsTheMatchForOneHeartAndGoesBackToTheLobby) {
    QuitView& view = quitDialogInAField();
    PlayerProxy& player = *RuntimeProxy<PlayerProxy>();
    const int hearts = player.GetHeart();
    EXPECT_TRUE(part(view, "Canvas/panel/ShootQuit").isActiveSelf());
    EXPECT_FALSE(part(view, "Canvas/panel/GameQuit").isActiveSelf());

    std::function<void()> abandon;
    // The hook keeps the callback without calling it, which stands for a player who has not
    // answered yet. The dialog starts to fade out at once, but the heart is spent only by the
    // callback.
    QuitView::confirmAbandon = [&](std::function<void()> onConfirm) { abandon = std::move(onConfirm); };
    click(view, "Canvas/panel/ShootQuit/home");
    EXPECT_EQ(view.Status(), QuitView::QuitStatus::FadeOut_Begin);
    ASSERT_TRUE(abandon) << "the confirmation opened";
    EXPECT_EQ(player.GetHeart(), hearts) << "nothing spent before the player confirms";

    // With no hook set, the home button abandons the match without asking. The reset is also
    // needed because the hook is static and refers to a local variable of this test.
    QuitView::confirmAbandon = nullptr;
    addScene("Game", R"({"children": [{"name": "lobby"}]})");
    // The first click left the dialog fading out; it has to finish before "quit" can open it
    // again.
    runSeconds(0.3f);
    KilnFacade::Instance().SendNotification("quit");
    runSeconds(0.3f);
    click(view, "Canvas/panel/ShootQuit/home");
    EXPECT_EQ(player.GetHeart(), hearts - 1);
    // The scene change takes a number of frames, so this waits for it, but for 300 at most, so
    // that a jump that never comes fails the test instead of hanging it.
    for (int frame = 0; frame < 300 && scene::activeName() != "Game"; ++frame)
        runFrames();
    EXPECT_EQ(scene::activeName(), "Game");
    EXPECT_FALSE(host.terminated);
    runSeconds(0.3f);
    EXPECT_EQ(view.Status(), QuitView::QuitStatus::FadeOut_End)
        << "the dialog closes across the scene change";
}

TEST_F(OverlaysTest, TheMatchsHomeButtonOnlyClosesTheDialogOnceTheMatchHasEndedUnderIt) {
    QuitView& view = quitDialogInAField();
    PlayerProxy& player = *RuntimeProxy<PlayerProxy>();
    const int hearts = player.GetHeart();
    ASSERT_TRUE(part(view, "Canvas/panel/ShootQuit").isActiveSelf());
    // The scene changes while ShootQuit is still showing, so the button has to go by the scene at
    // the time of the click and not by the panel it sits on.
    enterScene("Game");
    click(view, "Canvas/panel/ShootQuit/home");
    EXPECT_FALSE(host.terminated) << "home does not end the game";
    EXPECT_EQ(player.GetHeart(), hearts) << "no match is left to abandon";
    runSeconds(1);
    EXPECT_FALSE(open(view));
}

TEST_F(OverlaysTest, AbandoningWhileTheDialogStillOpensClosesItToo) {
    QuitView& view = quitDialog();
    enterScene("Bake_Military");
    KilnFacade::Instance().SendNotification("quit");
    runFrames();
    // Unlike the back key, the home button must work during the fade in, and its fade out has to
    // win over the one still running.
    ASSERT_EQ(view.Status(), QuitView::QuitStatus::FadeIn_Begin);
    std::function<void()> abandon;
    QuitView::confirmAbandon = [&](std::function<void()> onConfirm) { abandon = std::move(onConfirm); };
    click(view, "Canvas/panel/ShootQuit/home");
    // The click has already called the hook, so it can be cleared before the local variable it
    // refers to goes away.
    QuitView::confirmAbandon = nullptr;
    EXPECT_TRUE(abandon) << "the confirmation opened";
    runSeconds(1);
    EXPECT_EQ(view.Status(), QuitView::QuitStatus::FadeOut_End);
    EXPECT_FALSE(open(view));
}

TEST_F(OverlaysTest, TheLoadingOverlayFadesByTypeAndItsShineWraps) {
    boot();
    runFrames(2);
    LoadingView& loading = *scene::findFirst<LoadingView>();
    auto& group = *loading.node().get<CanvasGroup>();
    // The third argument is the type, "in" or "out"; without it the overlay must stay as it is.
    KilnFacade::Instance().SendNotification("loading", std::string("mute"));
    runSeconds(0.4f);
    EXPECT_EQ(group.alpha, 0) << "no type, no change";
    KilnFacade::Instance().SendNotification("loading", std::string("mute"), "in");
    runSeconds(0.4f);
    EXPECT_EQ(group.alpha, 1);
    KilnFacade::Instance().SendNotification("loading", std::string("mute"), "out");
    runSeconds(0.4f);
    EXPECT_EQ(group.alpha, 0);

    LoadingSlide& slide = *loading.node().getInChildren<LoadingSlide>(Search::All);
    std::vector<float> xs;
    // Positions 12 apart fit at most nine times into the range from -100 to 5, so ten samples must
    // include a return to startX.
    for (int frame = 0; frame < 10; ++frame) {
        xs.push_back(slide.position());
        runFrames();
    }
    const auto wrap = std::ranges::find(xs, LoadingSlide::startX, [](float x) { return x; });
    ASSERT_NE(wrap, xs.end());
    // Checks the steps from the first return up to the next one, where the jump back would break
    // the rule of 12 a frame.
    for (auto x = std::next(wrap); x != xs.end() && *x != LoadingSlide::startX; ++x)
        EXPECT_FLOAT_EQ(*x, *std::prev(x) + 12);
    EXPECT_TRUE(std::ranges::all_of(xs, [](float x) { return x >= -100 && x <= 5; }));
}

// Needs only the registered components, not a booted game; the box finds its buttons and texts
// through the child names given in the JSON.
TEST_F(OverlaysTest, AMessageBoxRunsItsConfirmationOnceAndHides) {
    registerGameComponents();
    Node& box = build(R"({"name": "Box", "layer": "UI", "components": {"Canvas": {}, "MessageBox": {
        "btnClose": "close", "btnConfirm": "ok", "txtTitle": "title", "txtMessage": "message"}},
        "children": [
          {"name": "close", "components": {"RectTransform": {}, "Image": {}, "Button": {}}},
          {"name": "ok", "components": {"RectTransform": {}, "Image": {}, "Button": {}}},
          {"name": "title", "components": {"RectTransform": {}, "Text": {}}},
          {"name": "message", "components": {"RectTransform": {}, "Text": {}}}]})");
    auto& dialog = *box.get<MessageBox>();
    int confirmed = 0;
    dialog.Show("Title", "Message", [&] { ++confirmed; });
    EXPECT_EQ(box.find("message")->get<Text>()->text, "Message");
    box.find("ok")->get<Button>()->clicked();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(box.isActiveSelf());

    // If the first callback were still attached, this confirmation would raise the count to 2 and
    // the last check of the count would fail.
    dialog.Show("Title", "Message", nullptr);
    box.find("ok")->get<Button>()->clicked();
    EXPECT_FALSE(box.isActiveSelf()) << "no confirmation is fine";
    dialog.Show("Title", "Again", [&] { ++confirmed; });
    // Closing hides the box as confirming does, but must leave the new callback uncalled.
    box.find("close")->get<Button>()->clicked();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(box.isActiveSelf());
}

} // namespace
