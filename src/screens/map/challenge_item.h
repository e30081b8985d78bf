#pragma once

#include "data/messages/table_rows.h"
#include "data/shared_enums.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Animator;
class Button;
class Image;
class Node;
class Sprite;
class Text;
} // namespace engine

/// One level's button on the map or in a grid of levels: its number, whether it can be entered, the medal
/// won on it, its gift or code-piece icon, and the little animations that follow a first win. A click opens
/// the level's entry popup.
class ChallengeItem final : public engine::Component {
public:
    using Worker = std::function<void(const ProChallengeData&)>;

    /// The animator's integer "State".
    enum class State { None = 0, Show = 1, Star = 2, ShowBox = 3, ShowCode = 4 };

    /// Seconds before the next level's popup opens by itself after a win.
    static constexpr float EnterNextLevelDelay = 2;
    /// Seconds before the popup opens while the gift box plays.
    static constexpr float GiftBoxEnterDelay = 3;
    /// Seconds between the code icons that light one after another.
    static constexpr float CodeLightStep = 0.2F;
    /// The code icons light on the levels below the current one plus this.
    static constexpr int CodeLightSpan = 7;

    void describe(engine::Fields& fields) override;

    /// Shows `challengeData` as the player's profile and the lobby's flags have it.
    void ConfigureCellData(const ProChallengeData& challengeData);
    /// Opens the level's entry popup.
    void OnClick();
    /// Blocks all touches for `delay` seconds, then opens the popup (or the rate prompt first). Touches come
    /// back even when the button goes before the wait is over.
    void DelayShowEnter(float delay);
    void setState(State state);
    /// Clears the lobby's flags for the self-opening popup and the gift box.
    static void resetFlags();
    void resetState() {}

    void setWorker(Worker worker) { itemworker = std::move(worker); }
    const std::optional<ProChallengeData>& level() const { return challengeCfg; }
    State state() const { return shownState; }
    bool waitingToEnter() const { return enterPending; }

protected:
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

private:
    engine::Routine DelayShowEnterView(float delay);
    engine::Routine DelaySetState(float delay, State state);
    /// Gives the touches back once, if this button took them.
    void releaseInput();
    void showMedal(ShootPhase medal);
    void showCodeIcon(bool reachable);

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> Bg;
    engine::Ref<engine::Node> Current;
    std::shared_ptr<engine::Sprite> passImg;
    std::shared_ptr<engine::Sprite> newImg;
    engine::Ref<engine::Node> StarRoot;
    engine::Ref<engine::Node> Star2;
    engine::Ref<engine::Node> Star3;
    engine::Ref<engine::Node> GiftBox;
    engine::Ref<engine::Image> Code;
    std::shared_ptr<engine::Sprite> sprCodeOn;
    std::shared_ptr<engine::Sprite> sprCodeOff;

    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Animator> mAnimator;
    std::optional<ProChallengeData> challengeCfg;
    Worker itemworker;
    State shownState = State::None;
    /// This button has switched the touches off and owes them back.
    bool enterPending = false;
};
