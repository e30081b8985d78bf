#include "framework/util/file_utils.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>

namespace fs = std::filesystem;

namespace {

/// `*` stands for any run of characters and `?` for any one; the rest must match as it stands.
bool matchesWildcard(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::optional<std::size_t> star;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starName = n;
        } else if (star) {
            // Let the latest star take one character more, and try again after it.
            p = *star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    return std::all_of(pattern.begin() + static_cast<std::ptrdiff_t>(p), pattern.end(),
                       [](char c) { return c == '*'; });
}

/// Appends what `keep` lets through, in the order of their paths. Any error ends the walk without a word:
/// a folder that is missing or cannot be read simply holds nothing.
template <class Entries, class Keep>
void collect(const std::string& folder, Keep keep, std::vector<std::string>& list) {
    std::vector<std::string> found;
    try {
        for (const fs::directory_entry& entry : Entries(folder))
            if (keep(entry))
                found.push_back(entry.path().string());
    } catch (const std::exception&) {
        // Whatever was found before the error still counts.
    }
    std::ranges::sort(found);
    list.insert(list.end(), found.begin(), found.end());
}

template <class Kind>
void collectMatching(const std::string& folder, const std::string& regex, Kind isKind,
                     std::vector<std::string>& list) {
    try {
        const std::regex expression(regex);
        collect<fs::directory_iterator>(
            folder,
            [&](const fs::directory_entry& entry) {
                return isKind(entry) && std::regex_search(entry.path().filename().string(), expression);
            },
            list);
    } catch (const std::regex_error&) {
        // An expression that does not compile matches nothing.
    }
}

} // namespace

void FileUtils::searchAllFiles(const std::string& folder, const std::string& pattern,
                               std::vector<std::string>& list) {
    collect<fs::recursive_directory_iterator>(
        folder,
        [&](const fs::directory_entry& entry) {
            return entry.is_regular_file() && matchesWildcard(entry.path().filename().string(), pattern);
        },
        list);
}

void FileUtils::searchMatchedFiles(const std::string& folder, const std::string& regex,
                                   std::vector<std::string>& list) {
    collectMatching(
        folder, regex, [](const fs::directory_entry& entry) { return entry.is_regular_file(); }, list);
}

void FileUtils::searchMatchedDirectory(const std::string& folder, const std::string& regex,
                                       std::vector<std::string>& list) {
    collectMatching(
        folder, regex, [](const fs::directory_entry& entry) { return entry.is_directory(); }, list);
}
