#include "sdk/ad_placements.h"

#include "sdk/vombrel_sdk.h"

namespace {

constexpr const char* resumePage = "Resume";

} // namespace

void AdPlacements::InitWithUserGroup(int group) {
    _group = group;
    VombrelSdk::InitWithUserGroup(group);
    VombrelSdk::SetOnResumePage(resumePage);
    VombrelSdk::SetLogMode(false);
    AdPreload(GameLaunch);
}

void AdPlacements::ShowGameLaunch() {
    if (_isGameLaunchShown)
        return;
    if (VombrelSdk::AdIsReady(GameLaunch))
        _isGameLaunchShown = true;
    // A request for a page that is not ready still goes out: the SDK decides what to make of it.
    VombrelSdk::AdShow(GameLaunch, [] { AdPreload(GameLaunch); });
}

void AdPlacements::ShowLevelFinish() {
    const bool ready = VombrelSdk::AdIsReady(LevelFinish);
    VombrelSdk::AdShow(LevelFinish, &ExitLevel);
    if (ready)
        ++_showLevelAfterTimes;
}

bool AdPlacements::IsLevelRelifeReady() {
    return VombrelSdk::VideoIsReady(LevelRelife);
}

void AdPlacements::ShowLevelRelife(std::function<void()> onRewardGot, std::function<void()> onAdCanceled) {
    VombrelSdk::VideoShow(LevelRelife, std::move(onRewardGot), std::move(onAdCanceled));
}
