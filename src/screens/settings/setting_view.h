#pragma once

#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Animator;
class Button;
class Image;
class Sprite;
} // namespace engine

/// The lobby's settings panel: a button slides it in and out; it holds the music and sound switches, the
/// way out of the game, the privacy settings and the rating.
class SettingView final : public engine::Component {
public:
    /// Switches one kind of sound and returns the new mute flags.
    using Switch = std::function<std::int16_t()>;

    void describe(engine::Fields& fields) override;

    /// Shows both switches for these mute flags; a value that is no set of flags counts as none.
    void Init(std::int16_t mute);

    void switchFullSetting();
    void BgmSwitch();
    void SoundSwitch();
    /// Opens the quit dialog.
    void QuitGame();
    void ShowPrivacy();
    void ShowRateView();

    Switch SwitchBGM;
    Switch SwitchSound;

private:
    void start() override;
    void showMusic(std::int16_t mute);
    void showEffects(std::int16_t mute);

    engine::Ref<engine::Image> bgm;
    engine::Ref<engine::Image> soundeff;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnBgm;
    engine::Ref<engine::Button> btnSoundeff;
    engine::Ref<engine::Button> btnQuit;
    engine::Ref<engine::Button> btnPrivacy;
    engine::Ref<engine::Button> btnRate;
    std::shared_ptr<engine::Sprite> bgmOn, bgmOff, soundOn, soundOff;
    engine::Ref<engine::Animator> animator;
};
