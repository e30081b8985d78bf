#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// Listens to the log while it lives, and fails the test for each error that nobody took.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    /// The errors since the last call, which now count as expected.
    std::vector<std::string> takeErrors();
    /// Some line of any level has held this text.
    bool saw(std::string_view text);

private:
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

} // namespace support
