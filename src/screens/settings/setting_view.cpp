/*
 * Runs the lobby's settings panel: it binds the buttons, swaps the icons of the two sound switches
 * and slides the panel with an animator. The panel keeps no mute flags itself; Init is given them,
 * and later SwitchBGM and SwitchSound return the new ones, from which the matching icon is
 * redrawn. Quitting, privacy and rating are passed on to other services.
 */
#include "screens/settings/setting_view.h"

#include "engine/animation/animator.h"
#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/sound/mute_type.h"
#include "framework/util/utils.h"
#include "screens/settings/popup_sound.h"
#include "screens/settings/rate_mgr.h"
#include "sdk/vombrel_sdk.h"

namespace {

/// The animator's bool: the panel is out.
constexpr const char* IsShow = "IsShow";

bool has(std::int16_t mute, MuteType flag) {
    // Anything outside the defined flags is taken as nothing muted.
    if (mute < static_cast<std::int16_t>(MuteType::None) || mute > static_cast<std::int16_t>(MuteType::ALL))
        return false;
    // Without the range check above, -1, which has every bit set, would read as everything muted.
    return (mute & static_cast<std::int16_t>(flag)) != 0;
}

} // namespace

void SettingView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("bgm", bgm)("soundeff", soundeff)("btnSetting", btnSetting)("btnBgm", btnBgm)(
        "btnSoundeff", btnSoundeff)("btnQuit", btnQuit)("btnPrivacy", btnPrivacy)("btnRate", btnRate)(
        "bgmOn", bgmOn)("bgmOff", bgmOff)("soundOn", soundOn)("soundOff", soundOff);
}

void SettingView::start() {
    const engine::Ref<SettingView> self(*this);
    // A button that is not set is skipped. Each handler keeps its own copy of self and action,
    // because it outlives this call.
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (SettingView::*action)()) {
        if (button)
            button->onClick.add([self, action] {
                if (self)
                    (self.get()->*action)();
            });
    };
    bind(btnSetting, &SettingView::switchFullSetting);
    bind(btnBgm, &SettingView::BgmSwitch);
    bind(btnSoundeff, &SettingView::SoundSwitch);
    bind(btnQuit, &SettingView::QuitGame);
    bind(btnPrivacy, &SettingView::ShowPrivacy);
    bind(btnRate, &SettingView::ShowRateView);
    if (auto* found = node().get<engine::Animator>())
        animator = *found;
}

void SettingView::Init(std::int16_t mute) {
    showMusic(mute);
    showEffects(mute);
}

void SettingView::showMusic(std::int16_t mute) {
    if (bgm)
        bgm->sprite = has(mute, MuteType::BG) ? bgmOff : bgmOn;
}

void SettingView::showEffects(std::int16_t mute) {
    if (soundeff)
        soundeff->sprite = has(mute, MuteType::SoundEff) ? soundOff : soundOn;
}

void SettingView::switchFullSetting() {
    playButtonSound("UI_BUTTON");
    if (!animator)
        return;
    // The animator's bool is the only record of whether the panel is out, so the press flips what
    // is read there; without an animator the press just makes its sound.
    const bool opening = !animator->getBool(IsShow);
    animator->setBool(IsShow, opening);
    // The SDK is asked again at each opening, so a changed answer shows the next time the panel
    // slides out.
    if (opening && btnPrivacy)
        btnPrivacy->node().setActive(VombrelSdk::IsPrivacySettingsButtonEnabled());
}

void SettingView::BgmSwitch() {
    showMusic(QV::Util::Utils::SafeInvoke(SwitchBGM));
}

void SettingView::SoundSwitch() {
    showEffects(QV::Util::Utils::SafeInvoke(SwitchSound));
}

void SettingView::QuitGame() {
    KilnFacade::Instance().SendNotification(UMessage::QuitView);
}

void SettingView::ShowPrivacy() {
    VombrelSdk::ShowGDPRPrivacySettings();
}

void SettingView::ShowRateView() {
    RateMgr::Instance().ShowRateView();
}
