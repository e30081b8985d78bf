/*
 * Derives a group number from the user's id in the constructor, then uses it to find variant
 * folders and copy their files over the defaults. The folder helpers are static and take a number,
 * while the overlay methods use the stored one. Copying changes files on disk only, so a change to
 * a recorded match's group ends with the data core reading its tables again. The two switches come
 * from a table row instead, and answer false while that row cannot be had.
 */
#include "data/install/ab_version.h"

#include "data/data_core.h"
#include "data/install/device_info.h"
#include "data/install/engine_cfg.h"
#include "data/install/record_data.h"
#include "engine/assets/package.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* defaultTables = "ReadWritePath/Config/";
constexpr const char* variantTables = "ReadWritePath/v";
constexpr const char* variantFolder = "/v";
constexpr const char* bundleSuffix = ".ab";
constexpr const char* tableSuffix = ".cfg";
constexpr char unknownLetter = '?';
/// Records of this version and later count their groups from 1.
constexpr int versionCountingFromOne = 20;
constexpr const char* checkoutScript = "Shell/gitsh.sh";
constexpr const char* checkoutFolder = "StreamingAssets";

// With an error code passed in, a missing or unreadable path counts as no folder instead of
// throwing.
bool isFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

/// Copies the files directly in `from` whose names end with `suffix` into `to`, over files of their name.
void copyFiles(const fs::path& from, const fs::path& to, std::string_view suffix) {
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(suffix))
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

} // namespace

// Members are initialized in the order of their declaration, so `_myVer` must stay declared after
// the id and the group count, which `calculate` reads.
ABVersion::ABVersion(std::string uuid, const EngineCfg& cfg)
    : _uuid(std::move(uuid)), _numOfVerKinds(cfg.ABTest), _myVer(calculate()) {}

int ABVersion::calculate() const {
    // This also keeps a count of 0 away from the modulo below.
    if (_numOfVerKinds < 2 || _uuid.empty())
        return 0;
    long long sum = 0;
    for (const char letter : _uuid) {
        // `char` may be signed; without the cast, bytes from 0x80 up could turn negative and pass
        // as ASCII.
        const auto byte = static_cast<unsigned char>(letter);
        // A letter beyond ASCII is one "?", however many bytes it takes in UTF-8.
        if (byte < 0x80)
            sum += byte;
        else if ((byte & 0xC0) != 0x80)
            sum += unknownLetter;
    }
    // For the id "ab1" and three groups the sum is 97 + 98 + 49 = 244, and 244 % 3 gives group 1.
    return static_cast<int>(sum % _numOfVerKinds);
}

// Folders

std::string ABVersion::defaultCfgPath() {
    return DeviceInfo::PersisitFullPath(defaultTables);
}

std::string ABVersion::verCfgPath() {
    return DeviceInfo::PersisitFullPath(variantTables);
}

std::string ABVersion::streamingPath() {
    return DeviceInfo::PersistRootPath();
}

bool ABVersion::needOverwrite(int ver) {
    // Group 2 has tables of its own when "ReadWritePath/v2" is a folder; 0 and negative numbers
    // are turned down before the disk is asked.
    return ver > 0 && isFolder(verCfgPath() + std::to_string(ver));
}

std::string ABVersion::abVerCfgPath(int ver) {
    return needOverwrite(ver) ? verCfgPath() + std::to_string(ver) : defaultCfgPath();
}

bool ABVersion::existABVersionDir(const std::string& abDirPath, int ver) {
    return ver > 0 && isFolder(abDirPath + std::to_string(ver));
}

std::optional<std::string> ABVersion::abVerPath(const std::string& abDirPath, int ver) {
    if (!existABVersionDir(abDirPath, ver))
        return std::nullopt;
    return abDirPath + std::to_string(ver);
}

// The overlay

void ABVersion::overWriteCfg() const {
    // Bundles and tables are tested apart, so a group may have either without the other.
    overWriteAB();
    if (needOverwrite(_myVer))
        copyFiles(verCfgPath() + std::to_string(_myVer), defaultCfgPath(), tableSuffix);
}

void ABVersion::overWriteAB() const {
    if (_myVer <= 0)
        return;
    for (const fs::directory_entry& folder : fs::directory_iterator(streamingPath())) {
        if (!folder.is_directory())
            continue;
        // For group 2, "StreamingAssets/v2/x.ab" goes over "StreamingAssets/x.ab". Only folders
        // directly in the root are looked at, not deeper ones.
        const std::string variant = folder.path().string() + variantFolder;
        if (existABVersionDir(variant, _myVer))
            copyFiles(variant + std::to_string(_myVer), folder.path(), bundleSuffix);
    }
}

void ABVersion::prepareCurrentVideo(const RecordData& json) {
    // Group 3 in a record of version 19 stays 3, but in one of version 20 it becomes 2.
    const int wanted = json.version >= versionCountingFromOne ? json.group - 1 : json.group;
    if (wanted == _myVer)
        return;
    // The number must change before the overlay, which reads it, and the files must be in place
    // before the tables are read again.
    _myVer = wanted;
    overWriteCfg();
    if (Core::DCore)
        Core::DCore->ReadLocalFile();
}

// The switches

const QV::Data::AimConfigData* ABVersion::aimRow() const {
    if (aimCfg)
        return &*aimCfg;
    // Nothing is cached before the data is ready, so asking early does not settle the answer for
    // later calls.
    if (!Core::DCore || !Core::DCore->DataReady)
        return nullptr;
    const auto* aiming = Core::DCore->getConfigProxy<AimParamProxy>();
    const QV::Data::AimConfigData* row = aiming ? aiming->defaultParam() : nullptr;
    if (row)
        aimCfg = *row;
    return row;
}

bool ABVersion::Capital() const {
    const QV::Data::AimConfigData* row = aimRow();
    return row && row->CapitalSys;
}

bool ABVersion::Shatter() const {
    const QV::Data::AimConfigData* row = aimRow();
    return row && row->ShatterSys;
}

// For developers

void ABVersion::gitCeckout() {
    const std::string script = engine::package::path(checkoutScript);
    const std::string folder = engine::package::path("");
    // The paths go to the script as words of their own: no shell reads them.
    std::array<std::string, 4> words = {"sh", script, folder, checkoutFolder};
    // These pointers lead into `words`, whose strings must stay unchanged until the spawn; the
    // null at the end marks where the arguments stop.
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    // `posix_spawn` returns its error number, so the result is what goes into the exception, not
    // `errno`.
    if (const int failure = posix_spawn(&child, "/bin/sh", nullptr, nullptr, arguments.data(), environ))
        throw std::system_error(failure, std::generic_category(), "cannot run " + script);
    int status = 0;
    // A signal can interrupt the wait before the script has ended; the wait is then taken up
    // again.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "cannot wait for " + script);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("{} failed with status {}", script, status));
}
