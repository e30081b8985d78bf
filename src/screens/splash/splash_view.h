#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace engine {
class Animation;
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

/// The splash screen: a background that follows the phone's turn, the progress of the first start, and the
/// login button once the tables are read.
class SplashView final : public engine::Component {
public:
    /// How far the background may move from rest, in canvas units, and how much it overhangs each edge.
    static constexpr float overLength = 80;
    /// Canvas units per unit of the gyroscope's rate, each frame.
    static constexpr float sensibility = 3;

    void describe(engine::Fields& fields) override;

    /// Runs once, on the first accepted click.
    std::function<void()> login;
    bool btnEnabled = false;

    void LoginBtn();
    /// Shows the button when `text` is not empty; in either case makes the overlays that outlive the screen.
    void showLogin(const std::string& text);
    /// `progress` from 0 to 1, shown as a whole percentage.
    void reportProgress(float progress);
    void SwitchBtn(bool on) { btnEnabled = on; }

private:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void delayTakePlace();
    void InitQuitView();

    engine::Ref<engine::RectTransform> Bg;
    engine::Ref<engine::Animation> BgAni;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> txt;
    bool createdQuitView = false;
    /// The login was offered before this woke, as when the tables are read before the screen is made.
    bool loginShown = false;
    bool supportsGyroscope = false;
};
