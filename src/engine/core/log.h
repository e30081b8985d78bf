#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

/// The engine's log. Any thread may write to it.
namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

/// Debug lines are not printed; the listener still hears them.
void write(Level level, std::string_view message);

/// Hands every line to `listener` as well, one at a time, on the thread that wrote it.
void setListener(std::function<void(Level, std::string_view)> listener);

template <class... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace engine::log
