#pragma once

#include <string_view>

namespace engine {

/// Logs the exception that is being handled as a fault of `culprit`, and files a crash report.
void reportException(std::string_view culprit);

/// Runs a callback of the game. An exception ends that callback only.
template <class Callback>
void guard(std::string_view culprit, Callback&& callback) {
    try {
        callback();
    } catch (...) {
        reportException(culprit);
    }
}

} // namespace engine
