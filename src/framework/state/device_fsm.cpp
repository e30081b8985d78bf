/*
 * Records each change of the application's state and passes it to the registered listeners,
 * choosing the callback by the new state. Both states are stored before the first call, so a
 * listener that asks the machine sees the same pair as in its parameter.
 */
#include "framework/state/device_fsm.h"

void DeviceFSM::registerStateReceiver(std::shared_ptr<IDeviceState> listener) {
    if (listener)
        Owner.push_back(std::move(listener));
}

void DeviceFSM::handleStateChg(DeviceState NowState) {
    mPreState = mNowState;
    mNowState = NowState;
    const StateParam<DeviceState> param{mPreState, NowState, {}};
    // By index, so that a listener may register another; the newcomer hears of the next change.
    for (std::size_t index = 0, count = Owner.size(); index < count; ++index) {
        // A copy, because a listener that registers another may make the vector move its elements.
        const std::shared_ptr<IDeviceState> listener = Owner[index];
        switch (NowState) {
        case DeviceState::GameLaunched: listener->OnGameLaunched(param); break;
        case DeviceState::GamePaused: listener->OnPaused(param); break;
        case DeviceState::GameResume: listener->OnResume(param); break;
        case DeviceState::GameQuit: listener->OnQuit(param); break;
        default: break;
        }
    }
}
