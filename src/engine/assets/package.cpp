/*
 * Locates files in the game's package folder and reads them. The folder comes from the host or, if
 * the host gives none, from where the running program lies. `setting` keeps the parsed settings
 * between calls behind a mutex, while `readAsync` takes a full path and puts a failed read into
 * its result instead of throwing.
 */
#include "engine/assets/package.h"

#include "engine/core/files.h"
#include "engine/host/host.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace engine::package {
namespace {

std::filesystem::path folder() {
    const std::string& given = host().packageFolder();
    if (!given.empty())
        return given;
    // The build folder is laid out as an install is, with the package beside the programs' folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    // A program at /opt/game/bin/app leads to the share folder under /opt/game.
    return (program.parent_path() / ".." / "share" / "nockpoint").lexically_normal();
}

} // namespace

std::string path(std::string_view name) {
    return (folder() / name).string();
}

std::string setting(std::string_view name) {
    static std::mutex mutex;
    static std::optional<nlohmann::json> settings;
    static std::string readFrom;

    const std::lock_guard lock(mutex);
    const std::string file = path("settings.json");
    if (!settings || readFrom != file) {
        try {
            settings = nlohmann::json::parse(readFile(file));
        } catch (const nlohmann::json::exception& error) {
            throw std::runtime_error(fmt::format("{}: this is no JSON: {}", file, error.what()));
        }
        // Set only after a successful parse, so a file that failed is tried again at the next
        // call. Once it is set, later changes to the file go unseen while the path stays the same.
        readFrom = file;
    }
    // A top value that is no object takes the same way out as a missing member.
    const auto member = settings->is_object() ? settings->find(name) : settings->end();
    if (member == settings->end())
        throw std::runtime_error(fmt::format("{} has no setting \"{}\"", file, name));
    // Text comes back without its quotes, anything else as JSON: 5 gives "5" and true gives
    // "true".
    return member->is_string() ? member->get<std::string>() : member->dump();
}

std::shared_ptr<Request<FileContents>> readAsync(std::string fullPath) {
    return Request<FileContents>::start([fullPath = std::move(fullPath)] {
        FileContents contents;
        try {
            contents.bytes = readFile(fullPath);
        } catch (const std::exception& error) {
            contents.error = error.what();
        }
        return contents;
    });
}

} // namespace engine::package
