#pragma once

#include "engine/host/platform.h"
#include "framework/lifetime/singleton.h"
#include "framework/state/state_param.h"

#include <memory>
#include <string>
#include <vector>

enum class DeviceState { None = 1, GameLaunched = 2, GamePaused = 3, GameResume = 4, GameQuit = 5 };

class IDeviceState {
public:
    virtual ~IDeviceState() = default;

    virtual void OnGameLaunched(const StateParam<DeviceState>& param) = 0;
    virtual void OnPaused(const StateParam<DeviceState>& param) = 0;
    virtual void OnResume(const StateParam<DeviceState>& param) = 0;
    virtual void OnQuit(const StateParam<DeviceState>& param) = 0;
};

/// Relays the application's pausing, resuming and quitting to its listeners.
class DeviceFSM : public Singleton<DeviceFSM> {
public:
    /// Keeps the listener for the life of the process. A null one is ignored.
    void registerStateReceiver(std::shared_ptr<IDeviceState> listener);

    /// Tells the listeners in the order of their registration. An exception in a listener goes to the
    /// caller, and the listeners after it are not told.
    void handleStateChg(DeviceState NowState);

    DeviceState PreState() const { return mPreState; }
    DeviceState NowState() const { return mNowState; }

    /// The name of the platform that the game runs on. Nothing else uses it.
    const std::string& rtPlatform() const { return platform; }
    void setRtPlatform(std::string name) { platform = std::move(name); }

private:
    DeviceState mPreState = DeviceState::None;
    DeviceState mNowState = DeviceState::None;
    std::vector<std::shared_ptr<IDeviceState>> Owner;
    std::string platform = engine::platformName;
};
