#include "screens/splash/splash_mediator.h"

#include "data/data_core.h"
#include "framework/boot/u_message.h"
#include "framework/sound/sound_manager.h"

SplashMediator::SplashMediator(std::string name, engine::Ref<engine::Node> view)
    : Mediator(std::move(name), std::move(view)) {}

std::vector<std::string_view> SplashMediator::ListNotificationInterests() const {
    return {UMessage::ConfigReaded, UMessage::LoadingPro};
}

void SplashMediator::OnRegister() {
    if (Core::phase == Core::Init_Phase::phase_finish && Core::DCore->DataReady)
        onConfigReaded();
}

void SplashMediator::HandleNotification(const engine::mvc::Notification& notification) {
    if (notification.name == UMessage::ConfigReaded)
        onConfigReaded();
}

void SplashMediator::onConfigReaded() {
    Core::Sound->PlayBGM(SoundEnum::BGM_LOBBY, true);
    Core::Sound->PlaySoundfx(SoundEnum::SE_TITLE, false);
}
