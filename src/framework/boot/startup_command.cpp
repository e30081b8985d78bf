#include "framework/boot/startup_command.h"

#include "data/data_core.h"
#include "engine/core/log.h"
#include "framework/boot/global.h"
#include "framework/boot/kiln_facade.h"
#include "framework/tasks/async_task.h"
#include "framework/tasks/lumo_async_task.h"

void StartupCommand::InitializeMacroCommand() {
    AddSubCommand(engine::mvc::commandFactory<ReadCfgCommand>());
    AddSubCommand(engine::mvc::commandFactory<DeviceStateCommand>());
}

void ReadCfgCommand::Execute(const engine::mvc::Notification&) {
    const AsyncTask::Action readTables = [] {
        // `ReadLocalFile` catches its own errors, and says in `DataReady` whether all went well.
        Core::DCore->ReadLocalFile();
        Core::LumoTask->QueueOnMainThread([] { tablesRead(); });
    };
    // Without the tables nothing can follow, so an offer that a busy worker turns down stands until it is
    // free.
    if (!AsyncTask::Instance().RunAsync(readTables))
        AsyncTask::Instance().RunWhenFree(readTables);
}

void ReadCfgCommand::tablesRead() {
    if (!Core::DCore->DataReady) {
        Global::ShowError("The game's tables cannot be read. Reinstalling the game may mend them.");
        return;
    }
    engine::log::info("The tables are read: \"cred\"");
    KilnFacade::Instance().SendNotification(UMessage::ConfigReaded);
    Global::OpenDeveloperScene();
}

void DeviceStateCommand::Execute(const engine::mvc::Notification&) {
    Core::DevFSM->registerStateReceiver(std::static_pointer_cast<DeviceStateCommand>(shared_from_this()));
}

void DeviceStateCommand::OnPaused(const StateParam<DeviceState>&) {
    if (Core::DCore)
        RuntimeProxy<PlayerProxy>()->asyncSave();
}

void DeviceStateCommand::OnQuit(const StateParam<DeviceState>&) {
    if (!Core::DCore)
        return;
    PlayerProxy& player = *RuntimeProxy<PlayerProxy>();
    AsyncTask& worker = *Core::ThreadTask;
    player.asyncSave([&worker] { worker.Quit(); });
    // The save on the worker ends before the process does; whatever it could not write is written here.
    worker.WaitUntilIdle();
    player.saveNow();
    worker.Quit();
}
