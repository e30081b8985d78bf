/*
 * Sends each line to a coloured stderr printer and then to an optional listener. One mutex covers
 * both, which is why the single-threaded sink is enough.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace engine::log {
namespace {

struct Log {
    Log() { printer.set_pattern("%T.%e %^%l%$: %v"); }

    std::mutex mutex;
    spdlog::logger printer{"game", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::function<void(Level, std::string_view)> listener;
};

/// Never destroyed: threads and static destructors may log while the process ends.
Log& theLog() {
    static Log& log = *new Log;
    return log;
}

spdlog::level::level_enum printed(Level level) {
    // In the order of Level, which is the index: Warning is 2 and gives warn.
    constexpr std::array levels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                spdlog::level::err};
    return levels.at(static_cast<std::size_t>(level));
}

} // namespace

void write(Level level, std::string_view message) {
    Log& log = theLog();
    // Held while the listener runs, so a listener must not log or call setListener itself: the
    // mutex is not recursive.
    const std::lock_guard lock(log.mutex);
    log.printer.log(printed(level), message);
    if (log.listener)
        log.listener(level, message);
}

void setListener(std::function<void(Level, std::string_view)> listener) {
    Log& log = theLog();
    const std::lock_guard lock(log.mutex);
    log.listener = std::move(listener);
}

} // namespace engine::log
