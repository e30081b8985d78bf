#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

/// A path as one word of a shell command.
inline std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

/// Runs one of the machine's own archivers on files of the test's temporary folder, and gives what it
/// printed. Throws when it fails, so a test sees the archiver's verdict on what we packed. The archiver runs
/// without what the test's sanitizer preloads, whose leak check would fail a program that is not ours.
inline std::string runTool(const std::string& command) {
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
