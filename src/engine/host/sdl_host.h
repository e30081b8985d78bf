#pragma once

#include "engine/host/host.h"

#include <chrono>
#include <memory>
#include <span>

namespace engine {

class GlWindow;

/// The host that the game runs on: a window on the desktop, its mouse, keys and touches, and the machine's
/// sensors and haptics where there are any. Minimising the window pauses the game; closing it, SIGINT and
/// SIGTERM quit it in order.
class SdlHost final : public Host {
public:
    struct Options {
        /// Made smaller, at the same shape, when the display is.
        IVec2 windowSize{540, 960};
        /// What the program was told: the game asks no network whether it is online.
        bool internetReachable = true;
    };

    /// Throws, saying why, when there is no display to open a window on.
    SdlHost(Folders folders, Options options);
    ~SdlHost() override;

    double clock() const override;
    std::int64_t utcMilliseconds() const override;
    void waitUntil(double moment) override;
    std::uint64_t randomSeed() const override;

    std::vector<HostEvent> pollEvents() override;
    IVec2 windowSize() const override;
    bool beginDrawing() override;
    void present() override;
    void keepScreenAwake() override;
    /// The window's icon: see `GlWindow::setIcon`.
    void setWindowIcon(IVec2 size, std::span<const std::uint8_t> rgba);

    std::string language() const override;
    DeviceFigures deviceFigures() const override;
    std::string deviceId() const override { return id; }
    bool isInternetReachable() const override { return options.internetReachable; }
    bool isAudible() const override { return true; }
    std::optional<Vec3> gyroscope() const override;
    Vec3 accelerometer() const override;
    bool hasVibrator() const override;
    void vibrate(std::int64_t milliseconds) override;
    void openPage(const std::string& address) override;
    void terminateProcess() override;

private:
    struct Machine;
    struct Pointers;

    Options options;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::string id;
    std::unique_ptr<Machine> machine; ///< SDL's subsystems, sensors and haptics.
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Pointers> pointers;
    bool minimised = false;
};

} // namespace engine
