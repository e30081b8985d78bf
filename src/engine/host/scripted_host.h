#pragma once

#include "engine/host/host.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace engine {

class GlWindow;

/// The host of tests and tools: a virtual clock, injected input, seeded chance, and drawing on request.
class ScriptedHost final : public Host {
public:
    /// What the host says of its machine. It may change between frames.
    struct Device {
        IVec2 windowSize{540, 960};
        std::string language = "English";
        DeviceFigures figures{GraphicsApi::OpenGLES3, 2048, 2000};
        bool internetReachable = true;
        bool audible = false;
        std::optional<Vec3> gyroscope;
        Vec3 accelerometer{0, -1, 0};
    };

    explicit ScriptedHost(Folders folders, std::uint64_t seed = 1);
    ~ScriptedHost() override;

    Device device;
    /// Frames are drawn, offscreen, while this is set.
    bool drawing = false;
    /// While this is set, waiting for a moment also waits for the wall clock to reach it, counted from when
    /// it was set: a played game then keeps step with a loudspeaker, which plays in real time.
    void keepRealTime(bool value);

    // What the game has asked of the machine
    std::vector<std::int64_t> vibrations;
    std::vector<std::string> openedPages;
    bool terminated = false;

    // Input for the next frame, in pixels from the bottom left
    void send(HostEvent event) { events.push_back(std::move(event)); }
    void fingerDown(Vec2 position, int finger = 0) { send({HostEvent::Kind::FingerDown, finger, position}); }
    void fingerMove(Vec2 position, int finger = 0) { send({HostEvent::Kind::FingerMove, finger, position}); }
    void fingerUp(Vec2 position, int finger = 0) { send({HostEvent::Kind::FingerUp, finger, position}); }
    void press(Key key) { send({.kind = HostEvent::Kind::KeyDown, .key = key}); }
    void type(std::string text) { send({.kind = HostEvent::Kind::Text, .text = std::move(text)}); }

    /// Lets time pass without frames, as a stall or a night's sleep does.
    void skip(double seconds) { now = now + seconds; }

    double clock() const override { return now; }
    std::int64_t utcMilliseconds() const override;
    void waitUntil(double moment) override;
    std::uint64_t randomSeed() const override { return seed; }

    std::vector<HostEvent> pollEvents() override;
    IVec2 windowSize() const override { return device.windowSize; }
    bool beginDrawing() override;
    void present() override {}
    void keepScreenAwake() override {}

    std::string language() const override { return device.language; }
    DeviceFigures deviceFigures() const override { return device.figures; }
    std::string deviceId() const override { return "scripted"; }
    bool isInternetReachable() const override { return device.internetReachable; }
    bool isAudible() const override { return device.audible; }
    std::optional<Vec3> gyroscope() const override { return device.gyroscope; }
    Vec3 accelerometer() const override { return device.accelerometer; }
    bool hasVibrator() const override { return true; }
    void vibrate(std::int64_t milliseconds) override { vibrations.push_back(milliseconds); }
    void openPage(const std::string& address) override { openedPages.push_back(address); }
    void terminateProcess() override { terminated = true; }

private:
    std::uint64_t seed;
    std::atomic<double> now = 0;
    /// The wall clock's moment at which the virtual clock stood at 0, while real time is kept.
    std::optional<std::chrono::steady_clock::time_point> realZero;
    std::vector<HostEvent> events;
    std::unique_ptr<GlWindow> window;
};

} // namespace engine
