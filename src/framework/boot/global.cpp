#include "framework/boot/global.h"

#include "data/data_core.h"
#include "data/install/copy_on_install.h"
#include "data/install/engine_cfg.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/text.h"
#include "framework/boot/core.h"
#include "framework/boot/framerate_controller.h"
#include "framework/boot/kiln_facade.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/scene/kiln_utils.h"
#include "framework/sound/bg_music.h"
#include "framework/state/device_fsm.h"
#include "framework/state/game_play_fsm.h"
#include "framework/tasks/async_task.h"
#include "sdk/ad_placements.h"

#include <fmt/format.h>

#include <utility>

void Global::awake() {
    // Entry names of the archives are read as UTF-8 by the zip helpers, so no code page needs setting up.
    StringProxy::setSystemLanguage(engine::host().language());
    engine::host().keepScreenAwake();
    node().keepAcrossScenes();
    Core::defaultRun();
    EngineCfgReader::instance().ReadCfg(
        *this, engine::callback(
                   this, [](Global& self, const std::optional<EngineCfg>& cfg) { self.ReadFinished(cfg); }));
}

void Global::start() {
    // It loads while "Engine.cfg" is read; its mediator plug makes the splash mediator.
    ResLoaderMgr::Instance().LoadAsync<engine::Template>(
        SplashRoot, [](std::shared_ptr<engine::Template> splash) {
            if (splash)
                engine::instantiate(splash);
            else
                ShowError("The splash screen is missing from the game's package.");
        });
}

void Global::ReadFinished(const std::optional<EngineCfg>& cfg) {
    if (!cfg) {
        ShowError(
            "The game's settings, \"Engine.cfg\", cannot be read. Reinstalling the game may mend them.");
        return;
    }
    KilnFacade* facade = nullptr;
    try {
        facade = &Initializing(*cfg);
    } catch (const std::exception& error) {
        // Typically the writable folder, where the save files' salt must be kept.
        ShowError(fmt::format("The game cannot set itself up: {}", error.what()));
        return;
    }
    AdPlacements::InitWithUserGroup(Core::DCore->abVer()->kindOfVersion() + 1);
    installer = std::make_shared<CopyOnInstall>();
    installer->ApplicationOn(
        *this, *Core::DCore, {}, [facade] { Installed(*facade); }, [facade] { Installed(*facade); },
        // The install has logged why already.
        [](const std::string& reason) { showPanel(reason); });
}

KilnFacade& Global::Initializing(const EngineCfg& cfg) {
    KilnFacade& facade = KilnFacade::Instance();
    facade.Initialize(cfg);
    FramerateController& framerate = node().require<FramerateController>();
    framerate.OnInit(cfg);
    // The music hears of a new scene first.
    Core::GameFSM->registerStateReceiver(&node().require<BGMusic>());
    Core::GameFSM->registerStateReceiver(&framerate);
    return facade;
}

void Global::Installed(KilnFacade& facade) {
    facade.SendNotification(EventsEnum::STARTUP);
}

void Global::onApplicationPause(bool paused) {
    if (Core::DevFSM)
        Core::DevFSM->handleStateChg(paused ? DeviceState::GamePaused : DeviceState::GameResume);
}

void Global::onApplicationQuit() {
    if (Core::DevFSM)
        Core::DevFSM->handleStateChg(DeviceState::GameQuit);
}

void Global::QuitGame() {
    // Waits for the saves under way on the worker, so that the newest record is the one written last.
    if (PlayerProxy* player = RuntimeProxy<PlayerProxy>())
        player->saveNow();
    engine::host().terminateProcess();
}

void Global::OpenDeveloperScene() {
    if (developerScene.empty())
        return;
    const std::string scene = std::exchange(developerScene, {});
    const std::string from = engine::scene::activeName();
    if (!engine::scene::load(scene)) {
        ShowError(fmt::format("The scene \"{}\" cannot be opened.", scene));
        return;
    }
    KilnUtils::JumpToScene(Core::GameFSM, from, scene);
}

void Global::ShowError(const std::string& message) {
    engine::log::error("{}", message);
    showPanel(message);
}

void Global::showPanel(const std::string& message) {
    // Straight from the package, for the loader may be what failed.
    const auto panel = engine::resources().load<engine::Template>(ErrorRoot);
    if (!panel) {
        engine::log::error("The error panel \"{}\" is missing, so the player cannot be told", ErrorRoot);
        return;
    }
    engine::Node& shown = engine::instantiate(panel);
    if (engine::Node* text = shown.find("panel/message"))
        if (auto* words = text->get<engine::Text>())
            words->text = message;
}
