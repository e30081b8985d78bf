/*
 * Sets up and watches a run of the packed game. The package is located from the running program,
 * its configuration gives the group count, and that count decides which user id falls in a group.
 * ScratchFolder and ErrorLog hold their folder and listener for as long as the object lives. The
 * nudges act on the runtime profile and do nothing while there is none.
 */
#include "tools/playtest/game_run.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/core/log.h"

#include <fmt/core.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace playtest {

namespace fs = std::filesystem;

fs::path packageFolder() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "share" / "nockpoint";
}

// A missing file reads as empty text and gives 1. A written 0 becomes 1 too, since the count is
// the divisor in userIdOfGroup.
int groupCount(const fs::path& package) {
    std::ifstream file(package / "StreamingAssets" / "ReadWritePath" / "Config" / "Engine.cfg");
    std::stringstream text;
    text << file.rdbuf();
    static const std::regex entry(R"re("ABTest"\s*:\s*([0-9]+))re");
    std::smatch found;
    const std::string bytes = text.str();
    return std::regex_search(bytes, found, entry) ? std::max(1, std::stoi(found[1])) : 1;
}

// With 2 groups, playtest-0 sums to 979 and falls in group 1, so group 0 gets playtest-1. `group`
// must lie from 0 to groups - 1, or the search has no end.
std::string userIdOfGroup(int group, int groups) {
    for (int number = 0;; ++number) {
        std::string id = fmt::format("playtest-{}", number);
        int sum = 0;
        for (const char letter : id)
            sum += static_cast<unsigned char>(letter);
        if (sum % groups == group)
            return id;
    }
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / ("playtest-" + std::string(6, 'X'))).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no scratch folder for the saves can be made in the temporary folder");
    root = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

ErrorLog::ErrorLog() {
    engine::log::setListener([this](engine::log::Level level, std::string_view line) {
        if (level != engine::log::Level::Error)
            return;
        const std::lock_guard lock(mutex);
        errors.emplace_back(line);
        fmt::print(stderr, "playtest: the game logged an error: {}\n", line);
    });
}

// The listener holds `this`, so it must be gone before the mutex and the list are.
ErrorLog::~ErrorLog() {
    engine::log::setListener(nullptr);
}

std::size_t ErrorLog::count() {
    const std::lock_guard lock(mutex);
    return errors.size();
}

std::vector<std::string> ErrorLog::since(std::size_t first) {
    const std::lock_guard lock(mutex);
    return {errors.begin() + static_cast<std::ptrdiff_t>(std::min(first, errors.size())), errors.end()};
}

void reachLevel(int level) {
    auto* profile = RuntimeProxy<QV::Data::PlayerProxy>();
    if (!profile || profile->maxlevel() >= level - 1)
        return;
    profile->setMaxlevel(level - 1);
    if (profile->shootParam().level != level)
        profile->setShootParam(PlayerShootParam{});
}

void heartsBack() {
    if (auto* profile = RuntimeProxy<QV::Data::PlayerProxy>(); profile && !profile->IsHeartFull())
        profile->AddHeart();
}

} // namespace playtest
