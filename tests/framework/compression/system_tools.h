#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

/// Runs one of the machine's own archivers on files of the test's temporary folder, and gives what it
/// printed. Throws when it fails, so a test sees the archiver's verdict on what we packed.
inline std::string runTool(const std::string& command) {
    // A sanitised test build preloads its checker, which would judge the archiver's own memory, not ours.
    FILE* const pipe = popen(("unset LD_PRELOAD; " + command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    char block[4096];
    for (std::size_t count; (count = std::fread(block, 1, sizeof block, pipe)) > 0;)
        output.append(block, count);
    if (pclose(pipe) != 0)
        throw std::runtime_error(command + " failed");
    return output;
}

/// A path as one word of a shell command.
inline std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}
