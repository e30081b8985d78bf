#pragma once

#include "engine/scene/component.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

/// The revive offer of a counted match that has run out of arrows below copper: a rewarded video buys three
/// more arrows. A countdown from 5 runs over it, but nothing closes it by time; the player watches or
/// declines.
class GameRelifeView final : public engine::Component {
public:
    static constexpr const char* Template = "UnPack/GameRelifeView";
    /// Arrows that a revive gives.
    static constexpr int AddArrowNum = 3;
    /// Where the countdown starts.
    static constexpr int CountSeconds = 5;
    /// From opening to the countdown's first second, so that the popup has eased in.
    static constexpr float CountDelaySeconds = 0.5f;
    /// The ring fills in a little under each second and stays full until the next.
    static constexpr float ProgressPerSecond = 1.3f;

    /// Opens the network tip when a revive is pressed offline. The settings screens connect it.
    static inline std::function<void()> showNetworkTip;

    /// Opens the offer when its video is ready, and says whether it did; the match then waits for "Relife"
    /// or "MatchEnd".
    static bool CheckAndShow();

    void describe(engine::Fields& fields) override;

    /// Plays the video, or, offline, only opens the network tip.
    void OnRelife();
    void OnClose();

private:
    void start() override;
    engine::Routine countDown();
    /// The video was watched: three more arrows, and the match goes on.
    void relife();
    void matchEnd();
    void close();

    engine::Ref<engine::Image> imgProgress;
    engine::Ref<engine::Text> txtCountDown;
    engine::Ref<engine::Text> txtArrowNum;
    engine::Ref<engine::Button> btnRelife;
    engine::Ref<engine::Button> btnClose;
};
