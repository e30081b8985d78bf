/*
 * Shows the medal's stars and the score of the finished match, then loads the lobby by itself.
 * `Show` stores the profile on the new view, `start` reads the result from it, and `leave` waits
 * before changing the scene.
 */
#include "screens/results/game_success_view.h"

#include "data/profile/player_proxy.h"
#include "engine/animation/animator.h"
#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/text.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/state/scene_name.h"
#include "screens/results/result_screen.h"
#include "sdk/ad_placements.h"

#include <fmt/format.h>

void GameSuccessView::Show(QV::Data::PlayerProxy* profile) {
    // The profile is set only after instantiation, so `start` has to run later than this call to
    // see it.
    if (engine::Node* shown = ResultScreen::instantiate(Template))
        if (auto* view = shown->get<GameSuccessView>())
            view->pProxy = profile;
}

void GameSuccessView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("mAnimator", mAnimator)("goStars", goStars)("txtScore", txtScore);
}

void GameSuccessView::start() {
    const PlayerShootParam result = pProxy ? pProxy->shootParam() : PlayerShootParam{};
    // Copper is one star, silver two, gold three.
    const int stars = static_cast<int>(result.phase) - 1;
    if (mAnimator)
        mAnimator->setInteger("Star", stars);
    // With two stars, entries 0 and 1 are switched on and entry 2 off.
    for (int i = 0; i < static_cast<int>(goStars.size()); ++i)
        if (goStars[i])
            goStars[i]->setActive(i < stars);
    if (txtScore)
        txtScore->text = fmt::format("Score:{}", result.score);
    startRoutine(leave());
}

engine::Routine GameSuccessView::leave() {
    co_yield engine::Seconds{LeaveDelaySeconds};
    // The ad call sits in the load's callback, so it is not made while this screen is still
    // waiting.
    ResLoaderMgr::Instance().LoadSceneAsync(SceneName::GameScene, ResCacheMode::Prefab, {},
                                            [](const std::string&) { AdPlacements::ShowLevelFinish(); });
}
