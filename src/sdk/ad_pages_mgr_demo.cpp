/*
 * Routes the test screen's ad moments to VombrelSdk. InitWithUserGroup must come first, since it
 * starts the bridge that keeps the actions passed later. An interstitial is requested whether or
 * not it is ready.
 */
#include "sdk/ad_pages_mgr_demo.h"

#include "engine/core/log.h"
#include "sdk/vombrel_sdk.h"

void AdPagesMgrDemo::InitWithUserGroup(int group) {
    VombrelSdk::InitWithUserGroup(group);
    VombrelSdk::SetCustomOnResume(&showOnResume);
}

void AdPagesMgrDemo::showOnResume() {
    engine::log::info("CustomOnResume");
    VombrelSdk::AdShow(OnResume, [] { engine::log::info("CustomOnResume onAdClosed"); });
}

void AdPagesMgrDemo::ShowGameLaunch() {
    if (_isGameLaunchShown)
        return;
    if (VombrelSdk::AdIsReady(GameLaunch))
        _isGameLaunchShown = true;
    VombrelSdk::AdShow(GameLaunch, {});
}

void AdPagesMgrDemo::ShowLuckOut() {
    VombrelSdk::AdShow(LuckOut, {});
}

void AdPagesMgrDemo::ShowLevelFinish() {
    // Read before the show, which may use up the ad and change the answer.
    const bool ready = VombrelSdk::AdIsReady(LevelFinish);
    VombrelSdk::AdShow(LevelFinish, &ExitLevel);
    if (ready)
        ++_showLevelAfterTimes;
}

bool AdPagesMgrDemo::IsLevelRelifeReady() {
    return VombrelSdk::VideoIsReady(LevelRelife);
}

void AdPagesMgrDemo::ShowLevelRelife(std::function<void()> onRewardGot, std::function<void()> onAdCanceled) {
    // The wrapper gives the SDK a reward action that can be called even when the caller's is
    // empty.
    auto reward = [onRewardGot = std::move(onRewardGot)] {
        if (onRewardGot)
            onRewardGot();
    };
    VombrelSdk::VideoShow(LevelRelife, reward, std::move(onAdCanceled));
}
