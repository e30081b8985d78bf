#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

/// What the playtest's programs share to play the packed game on the scripted host: the package, a folder
/// for the saves, the errors that the game logs, and the nudges to the profile that a returning player's
/// would have.
namespace playtest {

/// The packed game beside the program: `<prefix>/share/nockpoint`.
std::filesystem::path packageFolder();

/// The SDK's stand-in gives the user id from this variable; the game derives the A/B group from the id.
inline constexpr const char* userIdVariable = "VOMBRELSDK_USER_ID";
/// The number of A/B groups that the packed engine configuration names; 1 when it names none.
int groupCount(const std::filesystem::path& package);
/// A user id that falls in `group`: the game sums its bytes modulo the group count.
std::string userIdOfGroup(int group, int groups);

/// A fresh, empty folder for the saves of one run, removed with the run.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return root; }

private:
    std::filesystem::path root;
};

/// The errors that the game logs, kept for the end and shown as they come.
class ErrorLog {
public:
    ErrorLog();
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::size_t count();
    /// The errors from the `first` on, oldest first.
    std::vector<std::string> since(std::size_t first);

private:
    std::mutex mutex;
    std::vector<std::string> errors;
};

/// Lets the profile reach the level before `level`, as a returning player's would, so that the map offers it.
/// Such a player won that level last, so a loss left over from an earlier level of the run is put away: the
/// lobby would otherwise take the next entry for a retry of the lost level.
void reachLevel(int level);
/// Gives back a heart that the run's losses spent, as the hours between two sittings would for a returning
/// player; only between matches, so that a match is played with the hearts it began with.
void heartsBack();

} // namespace playtest
