/*
 * Checks that the device's vibrator passes its value on to the host, and that a switched-off or
 * default one adds nothing.
 */
#include "gameplay/shooter/vibrator.h"

#include "support/stage.h"

namespace {

using Vibrator = support::Stage;

TEST_F(Vibrator, TheDevicesVibratorBuzzesThroughTheHostUnlessItIsSwitchedOff) {
    IVibrator& vibrator = VibratorManager::obtain();
    EXPECT_EQ(&vibrator, &VibratorManager::obtain());
    vibrator.OnVibrate(66);
    EXPECT_EQ(host.vibrations, std::vector<std::int64_t>{66});

    // Switched on the shared instance, yet the reference obtained earlier obeys.
    VibratorAndroid::Instance().isVibration = false;
    vibrator.OnVibrate(66);
    EXPECT_EQ(host.vibrations.size(), 1u);

    VibratorDefault().OnVibrate(66);
    EXPECT_EQ(host.vibrations.size(), 1u);
}

} // namespace
