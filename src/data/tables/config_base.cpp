/*
 * Finds configuration tables on disk and hands their contents to a caller's parser, whole or line
 * by line, and writes tables back. A file under the persistent root takes precedence over the one
 * under the streaming path. A missing or damaged table gives false, while a file that exists but
 * cannot be opened throws, because openTable is called outside the try blocks.
 */
#include "data/tables/config_base.h"

#include "data/install/device_info.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace QV::Data {
namespace {

namespace fs = std::filesystem;

/// A protocol-buffer table is parsed from one buffer, whose length the wire format counts in 31 bits.
constexpr std::uintmax_t longestTable = std::numeric_limits<std::int32_t>::max();

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// The file that holds `path`, or none when there is no such file.
std::optional<fs::path> findTable(const std::string& path) {
    // getBasePath falls back to the streaming path without checking it, so the existence test is
    // still needed here.
    const fs::path found = ConfigBase::getBasePath(path);
    std::error_code ignored;
    return fs::exists(found, ignored) ? std::optional(found) : std::nullopt;
}

/// Opens a file that is there. What cannot be opened, a folder included, throws: that is no damage to a
/// table but a fault of the install, which ends the reading of the tables.
std::ifstream openTable(const fs::path& file) {
    std::ifstream stream;
    if (fs::is_regular_file(file))
        stream.open(file, std::ios::binary);
    if (!stream.is_open()) {
        // A folder is never passed to open, so errno may still be 0, which would mean success;
        // EACCES stands in for it.
        const int reason = errno ? errno : EACCES;
        throw std::system_error(reason, std::generic_category(), "cannot open " + file.string());
    }
    return stream;
}

std::string readWhole(std::ifstream& stream, const fs::path& file) {
    const std::uintmax_t length = fs::file_size(file);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (length > longestTable)
        throw std::length_error("Can't Read this file. file length is big than 2147483647");
    std::string bytes(length, '\0');
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(length)))
        throw std::runtime_error("the file ends before its length");
    return bytes;
}

} // namespace

std::string ConfigBase::configPath() const {
    // Plain concatenation: the folder must bring its own trailing slash.
    return configFolder + configFileName();
}

std::string ConfigBase::getBasePath(const std::string& fName) {
    const fs::path installed = fs::path(DeviceInfo::PersistRootPath()) / fName;
    std::error_code ignored;
    if (fs::exists(installed, ignored))
        return installed.string();
    return (fs::path(DeviceInfo::StreamingPath()) / fName).string();
}

std::string ConfigBase::getBasePath() {
    const fs::path group = fs::path(DeviceInfo::PersistRootPath()) / versionPath();
    std::error_code ignored;
    if (fs::is_directory(group, ignored)) {
        // The folder counts only if it directly holds a regular file; an empty one, or one with
        // nothing but subfolders, leaves the streaming path in charge. The result is the root, not
        // the group folder, because callers append the relative path themselves.
        for (const fs::directory_entry& entry : fs::directory_iterator(group, ignored))
            if (entry.is_regular_file(ignored))
                return DeviceInfo::PersistRootPath();
    }
    return DeviceInfo::StreamingPath();
}

std::string ConfigBase::versionPath() {
    // Version 3 gives "ReadWritePath/v3/", relative to whichever root is chosen.
    return curVersion == 0 ? configFolder : "ReadWritePath/v" + std::to_string(curVersion) + "/";
}

bool ConfigBase::readTable(const std::string& path, const Parser& parse, const std::function<void()>& found) {
    const std::optional<fs::path> file = findTable(path);
    if (!file)
        return false;
    // Runs once the file is located but before it is opened or parsed, so it is also called for a
    // table that then proves damaged.
    if (found)
        found();
    std::ifstream stream = openTable(*file);
    try {
        parse(readWhole(stream, *file));
        return true;
    } catch (const std::exception& error) {
        engine::log::error("The table {} is damaged: {}", file->string(), error.what());
        return false;
    }
}

bool ConfigBase::readLines(const std::string& path, const Parser& parseLine) {
    const std::optional<fs::path> file = findTable(path);
    if (!file)
        return false;
    std::ifstream stream = openTable(*file);
    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        if (number == 1 && line.starts_with(byteOrderMark))
            line.erase(0, byteOrderMark.size());
        // Stripped before the empty test, so that a blank line with a Windows ending also ends the
        // table.
        if (line.ends_with('\r'))
            line.pop_back();
        // The first blank line ends the table successfully; whatever follows it is not read.
        if (line.empty())
            break;
        try {
            parseLine(line);
        } catch (const std::exception& error) {
            engine::log::error("The table {} is damaged on line {}: {}", file->string(), number,
                               error.what());
            // The lines before the damaged one have already gone to parseLine, so on false the
            // caller may hold part of a table.
            return false;
        }
    }
    return true;
}

bool ConfigBase::writeTable(std::string_view bytes) const {
    // The root is picked by the same folder test as in getBasePath, so a table goes to the
    // persistent root only once the version's folder there holds a file.
    const fs::path file = fs::path(getBasePath()) / configPath();
    try {
        fs::create_directories(file.parent_path());
        engine::writeFileAtomically(file.string(), bytes);
        return true;
    } catch (const std::exception& error) {
        engine::log::error("Cannot write the table {}: {}", file.string(), error.what());
        return false;
    }
}

} // namespace QV::Data
