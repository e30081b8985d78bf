/*
 * Makes the shared services in two halves and records in `phase` how far the boot has come. Once
 * the second half has finished, both functions return at once, so the services are not made twice.
 */
#include "framework/boot/core.h"

#include "data/data_core.h"
#include "framework/boot/ioc_container.h"
#include "framework/boot/mediator_manager.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/quality/detect_hardware.h"
#include "framework/sound/sound_manager.h"
#include "framework/state/device_fsm.h"
#include "framework/state/game_play_fsm.h"
#include "framework/tasks/async_task.h"
#include "framework/tasks/lumo_async_task.h"

// Defined here because `unique_ptr` needs the complete class to destroy it, and the header only
// declares these.
std::unique_ptr<MediatorManager> Core::MediatorMgr;
std::unique_ptr<DetectHardware> Core::hardware;

void Core::defaultRun() {
    if (phase == Init_Phase::phase_finish)
        return;
    MediatorMgr = std::make_unique<MediatorManager>();
    phase = Init_Phase::phase_default;
}

void Core::Initialize(const EngineCfg& engCfg) {
    if (phase == Init_Phase::phase_finish)
        return;
    // The type list exists only from here to `deInitialize`, so a service that scans it while
    // being made must be made in between.
    iocContainer::initialize();
    // Loads the profile, and settles the A/B group.
    DCore = &DataCore::Instance();
    DCore->setEngineCfg(engCfg);
    DevFSM = &DeviceFSM::Instance();
    GameFSM = &GamePlayFSM::Instance();
    LumoTask = &LumoAsyncTask::Instance();
    // Starts the worker; nothing is posted to it before "startup".
    ThreadTask = &AsyncTask::Instance();
    ResLoader = &ResLoaderMgr::Instance();
    Sound = &SoundManager::Instance();
    iocContainer::deInitialize();
    phase = Init_Phase::phase_finish;
    // Sets the quality level.
    hardware = std::make_unique<DetectHardware>();
}
