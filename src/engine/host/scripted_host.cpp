#include "engine/host/scripted_host.h"

#include "engine/host/gl_window.h"

#include <thread>
#include <utility>

namespace engine {
namespace {

/// The virtual clock's zero, 2024-01-01 00:00 UTC, so that dates in tests are the same at every run.
constexpr std::int64_t epochMilliseconds = 1'704'067'200'000;

} // namespace

ScriptedHost::ScriptedHost(Folders folders, std::uint64_t seed) : Host(std::move(folders)), seed(seed) {}

ScriptedHost::~ScriptedHost() = default;

std::int64_t ScriptedHost::utcMilliseconds() const {
    return epochMilliseconds + static_cast<std::int64_t>(now * 1000);
}

void ScriptedHost::keepRealTime(bool value) {
    realZero.reset();
    if (value)
        realZero = std::chrono::steady_clock::now() -
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(now.load()));
}

void ScriptedHost::waitUntil(double moment) {
    if (moment > now)
        now = moment;
    if (realZero)
        std::this_thread::sleep_until(*realZero +
                                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(moment)));
}

std::vector<HostEvent> ScriptedHost::pollEvents() {
    return std::exchange(events, {});
}

bool ScriptedHost::beginDrawing() {
    if (!drawing)
        return false;
    // The window is made on the first drawn frame, so tests that never draw need no OpenGL at all.
    if (!window)
        window = std::make_unique<GlWindow>("Nockpoint", device.windowSize, GlWindow::Kind::Offscreen);
    else if (window->drawableSize() != device.windowSize)
        window->resize(device.windowSize);
    window->makeCurrent();
    return true;
}

} // namespace engine
