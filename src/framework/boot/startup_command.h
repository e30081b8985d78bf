#pragma once

#include "engine/mvc/command.h"
#include "framework/state/device_fsm.h"

/// What "startup" runs, once the data files are installed: the tables are read, and then the game listens
/// to the device.
class StartupCommand final : public engine::mvc::MacroCommand {
protected:
    void InitializeMacroCommand() override;
};

/// Reads every table on the worker, and then sends "cred" on the main thread. Tables that cannot all be read
/// show the error panel in its place.
class ReadCfgCommand final : public engine::mvc::Command {
public:
    void Execute(const engine::mvc::Notification& notification) override;

private:
    static void tablesRead();
};

/// Saves the profile when the application goes to the background or quits. It stays registered with
/// `DeviceFSM` for the life of the process.
class DeviceStateCommand final : public engine::mvc::Command, public IDeviceState {
public:
    void Execute(const engine::mvc::Notification& notification) override;

    void OnGameLaunched(const StateParam<DeviceState>&) override {}
    /// Saves a changed profile on the worker.
    void OnPaused(const StateParam<DeviceState>& param) override;
    void OnResume(const StateParam<DeviceState>&) override {}
    /// Saves a changed profile and stops the worker. The process may end as soon as this returns, so it
    /// returns only once the profile is on disk.
    void OnQuit(const StateParam<DeviceState>& param) override;
};
