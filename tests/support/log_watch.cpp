/*
 * Collects log lines under a lock while the object lives, keeping errors in a second list as well.
 * Errors that nobody took become test failures when it is destroyed.
 */
#include "support/log_watch.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace support {

LogWatch::LogWatch() {
    engine::log::setListener([this](engine::log::Level level, std::string_view line) {
        const std::lock_guard lock(mutex);
        lines.emplace_back(line);
        if (level == engine::log::Level::Error)
            errors.emplace_back(line);
    });
}

LogWatch::~LogWatch() {
    // The listener holds a pointer to this object, so it is removed before the lists go away.
    engine::log::setListener(nullptr);
    for (const std::string& error : errors)
        ADD_FAILURE() << "An error in the log that the test did not expect: " << error;
}

std::vector<std::string> LogWatch::takeErrors() {
    const std::lock_guard lock(mutex);
    return std::exchange(errors, {});
}

bool LogWatch::saw(std::string_view text) {
    const std::lock_guard lock(mutex);
    // Taking errors does not remove their lines from here.
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace support
