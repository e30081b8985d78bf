/*
 * Sends vibration requests to the host if it had a vibrator when the singleton awoke, and
 * otherwise drops them.
 */
#include "gameplay/shooter/vibrator.h"

#include "engine/host/host.h"

void VibratorAndroid::OnAwake() {
    if (engine::hasHost() && engine::host().hasVibrator())
        m_objVibrator = &engine::host();
}

void VibratorAndroid::OnVibrate(std::int64_t msTime) {
    if (isVibration && m_objVibrator)
        m_objVibrator->vibrate(msTime);
}

IVibrator& VibratorManager::obtain() {
    return VibratorAndroid::Instance();
}
