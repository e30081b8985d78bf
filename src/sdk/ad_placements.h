#pragma once

#include <functional>
#include <string>

/// The rule book of when the game asks the publisher's SDK for an ad.
class AdPlacements {
public:
    static constexpr const char* GameLaunch = "GameLaunch";
    static constexpr const char* LevelFinish = "LevelFinish";
    static constexpr const char* LevelRelife = "LevelRelife";

    /// Starts the SDK. Comes before every other operation.
    static void InitWithUserGroup(int group);

    /// The map has opened. Asks for the launch interstitial until one request has found it ready.
    static void ShowGameLaunch();
    /// The player leaves a level. Asks every time.
    static void ShowLevelFinish();

    /// Whether there is a video to buy a revive with.
    static bool IsLevelRelifeReady();
    static void ShowLevelRelife(std::function<void()> onRewardGot, std::function<void()> onAdCanceled);

    static void OnEnterLevel() { AdPreload(LevelFinish); }
    static void PreloadRelifeVideo() { VideoPreload(LevelRelife); }

    static bool IsShowAd() { return true; }
    static std::string RealLevelFinishPlacement() { return LevelFinish; }

    // Moments at which the game shows no ad.
    static void ShowRetry() {}
    static void ShowLuckOut() {}
    static void ShowLuckHeart() {}
    static void ExitLevel() {}

    // The SDK loads its pages ahead by itself, so these ask nothing of it.
    static void AdPreload(const std::string& /*pageId*/) {}
    static void VideoPreload(const std::string& /*pageId*/) {}
    static void CheckAndPreloadLuckHeart() {}

private:
    static constexpr int _levelAfterShowBeforeTotalTimes = 3;

    static inline int _group = 0;
    static inline bool _isGameLaunchShown = false;
    /// How many level-exit interstitials were found ready.
    static inline int _showLevelAfterTimes = 0;
};
