/*
 * Shows the failed-match screen, takes a heart for the loss and leaves by itself after a delay.
 * Show builds the screen and calls Init, whose routine ends in quit. From there the player is
 * offered another try through showEnterView or is sent back to the map.
 */
#include "screens/results/game_failed_view.h"

#include "data/profile/player_proxy.h"
#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/state/scene_name.h"
#include "screens/results/result_screen.h"
#include "sdk/ad_placements.h"

void GameFailedView::Show(QV::Data::PlayerProxy* profile, const ProChallengeData* level) {
    engine::Node* shown = ResultScreen::instantiate(Template);
    if (!shown)
        return;
    auto* view = shown->get<GameFailedView>();
    // A screen that failed to initialise has not started its leave routine and would stay up, so
    // it is removed here.
    if (!view || !view->Init(profile, level))
        shown->destroyNow();
}

void GameFailedView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("imgHearts", imgHearts)("sprBrokenHeart", sprBrokenHeart)("transHeartBreak", transHeartBreak);
}

bool GameFailedView::Init(QV::Data::PlayerProxy* profile, const ProChallengeData* level) {
    if (!profile || !level)
        return false;
    pProxy = profile;
    // Copied because quit needs the level after the delay, when the caller's pointer may no longer
    // be valid.
    challenge = *level;
    // Read before the heart is spent, so that showHearts gets the count that includes the breaking
    // one: with 3 hearts it is given 3 while 2 remain.
    const int hearts = pProxy->GetHeart();
    pProxy->UseHeart();
    ResultScreen::showHearts(imgHearts, sprBrokenHeart, transHeartBreak, hearts,
                             ResultScreen::BreakPlacement::KeepOwnY);
    startRoutine(leave());
    return true;
}

engine::Routine GameFailedView::leave() {
    co_yield engine::Seconds{LeaveDelaySeconds};
    quit();
}

void GameFailedView::quit() {
    AdPlacements::ShowLevelFinish();
    // Init has already spent a heart, so failing with the last one skips the offer and goes to the
    // map.
    if (!pProxy->HasHeart() || !showEnterView) {
        backToMap(pProxy);
        return;
    }
    // The popup outlives this screen; its actions hold the profile, which lives as long as the game.
    QV::Data::PlayerProxy* profile = pProxy;
    showEnterView(
        challenge, [profile](const ProChallengeData& level) { retry(profile, level); },
        [profile] { backToMap(profile); });
    node().destroy();
}

void GameFailedView::retry(QV::Data::PlayerProxy* profile, const ProChallengeData& /*level*/) {
    // Asked again because the hearts may have changed while the popup was open.
    if (!profile->HasHeart()) {
        backToMap(profile);
        return;
    }
    loadGameScene();
}

void GameFailedView::backToMap(QV::Data::PlayerProxy* profile) {
    // Both ways out load the same scene; resetting the shoot parameters is what sets this one
    // apart, as retry leaves those of the failed match in place.
    profile->setShootParam(PlayerShootParam{});
    loadGameScene();
}

void GameFailedView::loadGameScene() {
    ResLoaderMgr::Instance().LoadSceneAsync(SceneName::GameScene, ResCacheMode::Prefab, {}, {});
}
