#pragma once

#include "framework/lifetime/singleton.h"

#include <functional>

namespace QV::Data {
class PlayerProxy;
}
using QV::Data::PlayerProxy;

/// When to ask the player for a rating, and what the rate prompt's buttons do.
class RateMgr final : public Singleton<RateMgr> {
public:
    /// Levels up to this one never ask.
    static constexpr int StartLevel = 10;
    /// Every this many openings of a new level's popup, one asks instead.
    static constexpr int RateLevelCount = 10;
    /// The store page that a rating opens: the game's own.
    static constexpr const char* PackageName = "com.nockpoint.archery";

    /// Called as the current level's popup opens by itself. Returns true when the prompt opened in its
    /// place; `callback` (the popup's opening) then runs once the prompt has closed, by either button.
    bool CheckAndShowRateView(int level, std::function<void()> callback);
    /// The prompt without the level rule, from the settings panel.
    void ShowRateView();

    /// Marks the player as having rated (written with the next save) and opens the store page.
    void onShowMarket();
    void onCloseRateView();

    /// Qualifying openings since the last prompt, in this process.
    int enteredLevels() const { return enterLevelCount; }

private:
    friend Singleton;
    RateMgr() = default;

    PlayerProxy* profile();

    PlayerProxy* pProxy = nullptr;
    int enterLevelCount = 0;
    std::function<void()> onRateCallback;
};
