#pragma once

#include "framework/lifetime/lumo_singleton.h"

#include <cstdint>

namespace engine {
class Host;
}

/// Something that shakes the phone: the shooter gives a short buzz as the eye zooms in on the draw.
class IVibrator {
public:
    virtual ~IVibrator() = default;

    virtual void OnVibrate(std::int64_t msTime) = 0;
};

/// The phone's own vibrator, reached through the host. Where the host has none it does nothing.
class VibratorAndroid final : public LumoSingleton<VibratorAndroid>, public IVibrator {
public:
    static constexpr const char* VIBRATION = "VIBRATION";

    void OnVibrate(std::int64_t msTime) override;

    /// Nothing in the game turns it off.
    bool isVibration = true;

private:
    void OnAwake() override;

    /// The machine's vibrator service, or null when it has none.
    engine::Host* m_objVibrator = nullptr;
};

/// A vibrator that does nothing.
class VibratorDefault final : public IVibrator {
public:
    void OnVibrate(std::int64_t /*msTime*/) override {}
};

struct VibratorManager {
    /// The device's vibrator, made on first use.
    static IVibrator& obtain();
};
