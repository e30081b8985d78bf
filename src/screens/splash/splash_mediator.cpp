/*
 * Holds the splash screen's login back until the game's tables are read. The constructor finds the
 * view, disables its button and gives it the action that loads the lobby. The config notification,
 * or the check at registration when the data is already there, then starts the sounds, shows the
 * button and enables it. Loading progress is passed on to the view.
 */
#include "screens/splash/splash_mediator.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "framework/tasks/coroutine_provider.h"
#include "gameplay/field/static_object_manager.h"

#include "engine/scene/node.h"
#include "framework/boot/u_message.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/sound/sound_manager.h"
#include "framework/state/scene_name.h"
#include "screens/splash/splash_view.h"
#include <algorithm>

namespace {
constexpr const char* loginText = "Login";

void loadLobby() {
    ResLoaderMgr::Instance().LoadSceneAsync(SceneName::GameScene, ResCacheMode::Prefab, nullptr, nullptr);
}
} // namespace

SplashMediator::SplashMediator(std::string name, engine::Ref<engine::Node> view)
    : Mediator(std::move(name), std::move(view)) {
    // With no view, or none of this type under it, `splash` stays empty, so later uses test it
    // first.
    if (SplashView* found = this->view() ? this->view()->getInChildren<SplashView>() : nullptr) {
        splash = *found;
        splash->btnEnabled = false;
        splash->login = loadLobby;
    }
}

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
    else if (notification.name == UMessage::LoadingPro && splash)
        if (const auto* progress = std::any_cast<float>(&notification.body))
            splash->reportProgress(*progress);
}

void SplashMediator::onConfigReaded() {
    Core::Sound->PlayBGM(SoundEnum::BGM_LOBBY, true);
    Core::Sound->PlaySoundfx(SoundEnum::SE_TITLE, false);
    if (splash) {
        splash->showLogin(loginText);
        splash->btnEnabled = true;
    }
}

void SplashMediator::preloadScene() {
    auto* player = RuntimeProxy<PlayerProxy>();
    const auto* levels = Proxy<QV::Data::ChallengeProxy>();
    if (!player || !levels)
        return;
    // With 50 levels, a highest level of 7 gives 8, while 50 gives min(51, 50) = 50.
    const int level = std::min(player->maxlevel() + 1, levels->totalChallengeCount());
    CoroutineProvider::Instance().startRoutine(StaticObjectManager::LoadFieldBeforeJumpScene(level, player));
}
