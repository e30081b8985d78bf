#pragma once

#include <functional>
#include <string>

/// A sample rule book for the SDK test screen: the game's placements, but every interstitial goes to the one
/// page "Before" and the revive video to "Relive", which is how the publisher's test setup names them.
class AdPagesMgrDemo {
public:
    static constexpr const char* OnResume = "Before";
    static constexpr const char* GameLaunch = "Before";
    static constexpr const char* LuckOut = "Before";
    static constexpr const char* LevelFinish = "Before";
    static constexpr const char* LevelFinishBefore = "Before";
    static constexpr const char* LevelRelife = "Relive";
    /// Where a privacy page would be; the test screen has no link to it.
    static constexpr const char* PrivacyUrl = "https://example.com/privacy";

    /// Starts the SDK, and has every resume show the interstitial.
    static void InitWithUserGroup(int group);

    /// Asks for the launch interstitial until one request has found it ready.
    static void ShowGameLaunch();
    static void ShowLuckOut();
    /// Asks for the level-exit interstitial every time.
    static void ShowLevelFinish();

    static bool IsLevelRelifeReady();
    /// Either action may be empty.
    static void ShowLevelRelife(std::function<void()> onRewardGot, std::function<void()> onAdCanceled);

    static void OnEnterLevel() {}
    static void ExitLevel() {}
    static std::string RealLevelFinishPlacement() { return LevelFinish; }

private:
    static void showOnResume();

    static constexpr int _levelAfterShowBeforeTotalTimes = 3;

    static inline bool _isGameLaunchShown = false;
    /// How many level-exit interstitials were found ready.
    static inline int _showLevelAfterTimes = 0;
};
