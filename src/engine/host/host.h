#pragma once

#include "engine/host/input.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// Something that happened to the window or the process.
struct HostEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, Hover, Wheel, KeyDown, Text, Pause, Resume, Quit };

    Kind kind = Kind::Hover;
    int finger = 0;
    Vec2 position; ///< Pixels from the bottom left of the viewport; notches for the wheel.
    Key key = Key::Back;
    std::string text;
};

enum class GraphicsApi { Other, OpenGLES2, OpenGLES3, OpenGL, Metal, Vulkan, Direct3D11, Direct3D12 };

struct DeviceFigures {
    GraphicsApi graphicsApi = GraphicsApi::OpenGLES3;
    int graphicsMemoryMb = 0;
    int processorMhz = 0;
};

/// The part of the window that shows the game, in pixels from the window's bottom left.
struct Viewport {
    IVec2 origin;
    IVec2 size;
};

/// The one seam between the game and the machine.
class Host {
public:
    struct Folders {
        std::string package; ///< Read-only. Empty means "../share/nockpoint" beside the program.
        std::string data;    ///< Writable.
    };

    explicit Host(Folders folders);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Folders, stored settings and crash reports. Any thread may use these.

    const std::string& packageFolder() const { return folders.package; }
    const std::string& dataFolder() const { return folders.data; }

    int storedSetting(const std::string& key, int fallback);
    void storeSetting(const std::string& key, int value);

    /// From now on reports carry this id, and an exception that nothing catches is reported too.
    void startCrashReporter(std::string applicationId);
    /// Appends to "crashes.log" in the data folder.
    void reportCrash(std::string_view title, std::string_view details);

    // Clocks

    /// Seconds since the host was made.
    virtual double clock() const = 0;
    /// Milliseconds since 1970 began, in UTC. Any thread.
    virtual std::int64_t utcMilliseconds() const = 0;
    /// Sleeps until `clock()` reaches `moment`.
    virtual void waitUntil(double moment) = 0;
    /// Differs from run to run, unless the host is scripted.
    virtual std::uint64_t randomSeed() const = 0;

    // The window

    /// What has happened since the last call.
    virtual std::vector<HostEvent> pollEvents() = 0;
    virtual IVec2 windowSize() const = 0;
    /// All of the window, unless it is wider than 3:4: then it is pillar-boxed.
    Viewport viewport() const;
    /// Whether this frame is drawn. If so, an OpenGL ES 3 context is current until `present`.
    virtual bool beginDrawing() = 0;
    virtual void present() = 0;
    virtual void keepScreenAwake() = 0;

    // The device

    /// Its English name, as in "English" or "German".
    virtual std::string language() const = 0;
    virtual DeviceFigures deviceFigures() const = 0;
    /// The same at every start on one machine.
    virtual std::string deviceId() const = 0;
    virtual bool isInternetReachable() const = 0;
    /// Whether sound goes to a loudspeaker.
    virtual bool isAudible() const = 0;
    /// Radians a second; none without a gyroscope.
    virtual std::optional<Vec3> gyroscope() const = 0;
    virtual Vec3 accelerometer() const = 0;
    virtual bool hasVibrator() const = 0;
    virtual void vibrate(std::int64_t milliseconds) = 0;
    virtual void openPage(const std::string& address) = 0;

    /// Queues a job for `runPendingJobs`. Any thread.
    void postJob(std::function<void()> job);
    void runPendingJobs();

    /// Ends the process at once: no component hears of it, and nothing is saved.
    virtual void terminateProcess() = 0;

private:
    std::map<std::string, int>& settings();

    Folders folders;
    std::mutex mutex;
    std::optional<std::map<std::string, int>> storedSettings;
    std::string crashApplicationId;
    std::vector<std::function<void()>> jobs;
};

/// The host that exists now; there is one at a time. Throws when there is none.
Host& host();
bool hasHost();

} // namespace engine
