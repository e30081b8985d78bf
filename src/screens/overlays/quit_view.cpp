/*
 * Runs the quit dialog as a small state machine: closed, fading in, open, fading out. The back
 * key, the notification and the buttons ask for a change; showQuitView and fadeOut play a clip and
 * start a routine, which moves the status on when the clip's time is up. Whether a match is
 * running picks the panel to show and what Quit does: end the game, or abandon the match and load
 * the game scene.
 */
#include "screens/overlays/quit_view.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/host/input.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "framework/boot/core.h"
#include "framework/boot/global.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/scene/kiln_anim_utility.h"
#include "framework/sound/sound_manager.h"
#include "framework/state/game_play_fsm.h"
#include "framework/state/scene_name.h"
#include "gameplay/field/static_object_manager.h"
#include "sdk/ad_placements.h"

namespace {
void playSound(const char* name) {
    if (Core::Sound)
        Core::Sound->Play(name);
}

void quitFinish(const std::string&) {
    AdPlacements::ShowLevelFinish();
}

/// What the quit button does in a match while no confirmation screen is there: the player's press on the
/// abandon panel is the confirmation.
void abandonWithHeart(const std::function<void()>& abandon) {
    // With no profile at hand the match is still abandoned, just without spending a heart.
    if (PlayerProxy* player = RuntimeProxy<PlayerProxy>())
        player->UseHeart();
    abandon();
}
} // namespace

void QuitView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("btnClose", btnClose)("btnCancel", btnCancel)("btnQuit", btnQuit)("btnContinue", btnContinue)(
        "btnHome", btnHome)("txtContent", txtContent)("children", children)("GameQuit", GameQuit)("ShootQuit",
                                                                                                  ShootQuit);
}

void QuitView::start() {
    animCtrl = node().get<engine::Animation>();
    const engine::Ref<QuitView> self(*this);
    for (const engine::Ref<engine::Button>& button : {btnClose, btnCancel, btnContinue})
        if (button)
            button->onClick.add([self] {
                if (self)
                    self->Cancel();
            });
    for (const engine::Ref<engine::Button>& button : {btnQuit, btnHome})
        if (button)
            button->onClick.add([self] {
                if (self)
                    self->Quit();
            });
    status = QuitStatus::None;
    const engine::AnimationState* fadeIn = animCtrl ? animCtrl->state(Anim_Name) : nullptr;
    // Without the animation or its clip the length is 0: each fade's routine then waits zero
    // seconds but still moves the status on, so the dialog opens and closes unanimated.
    t_FadeInOut = fadeIn ? fadeIn->length() : 0;
    showChildren(false);
    stringMgr = Proxy<StringProxy>();
}

void QuitView::update() {
    if (engine::input::keyPressed(engine::Key::Back))
        showQuitView();
}

bool QuitView::inMatch() {
    // With no state machine yet this counts as outside a match, so the dialog offers to leave the
    // game.
    return Core::GameFSM && SceneName::isShootingScene(Core::GameFSM->CurScene());
}

void QuitView::showChildren(bool shown) {
    for (const engine::Ref<engine::Node>& child : children)
        if (child)
            child->setActive(shown);
}

void QuitView::showQuitView() {
    // None and FadeOut_End both mean closed: the first until the dialog has been opened, the
    // second after it has closed. With either fading status neither branch is taken, so the call
    // changes nothing.
    if (status == QuitStatus::None || status == QuitStatus::FadeOut_End) {
        const bool match = inMatch();
        if (ShootQuit)
            ShootQuit->setActive(match);
        if (GameQuit)
            GameQuit->setActive(!match);
        if (!match && txtContent && stringMgr)
            txtContent->text = stringMgr->Text(QuitTextId);
        showChildren(true);
        KilnAnimUtility::SafePlay(animCtrl, Anim_Name);
        status = QuitStatus::FadeIn_Begin;
        startRoutine(complete(t_FadeInOut, &QuitView::FadeIn_Complete));
    } else if (status == QuitStatus::FadeIn_End) {
        fadeOut();
    }
}

void QuitView::fadeOut() {
    KilnAnimUtility::SafePlay(animCtrl, Anim_Out_Name);
    status = QuitStatus::FadeOut_Begin;
    startRoutine(complete(t_FadeInOut, &QuitView::FadeOut_Complete));
}

// A routine and not a tween: abandoning a match cancels every tween, and the dialog must still close.
engine::Routine QuitView::complete(float seconds, void (QuitView::*done)()) {
    // With a clip of 0.5 seconds, showQuitView leaves the status at FadeIn_Begin; half a second
    // later the routine resumes here and FadeIn_Complete makes it FadeIn_End.
    co_yield engine::Seconds{seconds};
    (this->*done)();
}

void QuitView::FadeIn_Complete() {
    status = QuitStatus::FadeIn_End;
}

void QuitView::FadeOut_Complete() {
    status = QuitStatus::FadeOut_End;
    // The children stay active until now, as hiding them when the fade starts would leave nothing
    // of it to see.
    showChildren(false);
}

void QuitView::Cancel() {
    playSound("UI_SETTINGMISS");
    // During a fade a press only makes the sound, as the dialog closes from here only once it is
    // fully open.
    if (status == QuitStatus::FadeIn_End)
        fadeOut();
}

void QuitView::Quit() {
    playSound("UI_BUTTON");
    // Asked afresh at the press, not remembered from the opening. Outside a match the dialog is
    // not faded out, since the game is ending.
    if (!inMatch()) {
        // Writes a changed profile before the process ends.
        Global::QuitGame();
        return;
    }
    // The dialog closes however soon it is pressed: a press while it still opens would otherwise leave it
    // open over the lobby.
    if (status == QuitStatus::FadeIn_Begin || status == QuitStatus::FadeIn_End)
        fadeOut();
    // An installed confirmation decides whether abandonMatch runs, and spending the heart is left
    // to it. Without one, the heart is spent and the match abandoned at once.
    if (confirmAbandon)
        confirmAbandon(&QuitView::abandonMatch);
    else
        abandonWithHeart(&QuitView::abandonMatch);
}

// Static, and its delayed call captures nothing, so a confirmation can run it whatever has become
// of the dialog.
void QuitView::abandonMatch() {
    StaticObjectManager::safeReuse();
    engine::tween::delayedCall(abandonDelaySeconds, [] {
        KilnFacade::Instance().SendNotification(UMessage::ShootEnd);
        // Has to stay inside the delayed call: run straight after scheduling it, this would cancel
        // the pending abandon as well.
        engine::tween::cancelAll();
        ResLoaderMgr::Instance().LoadSceneAsync(SceneName::GameScene, ResCacheMode::Prefab, nullptr,
                                                quitFinish);
    });
}
