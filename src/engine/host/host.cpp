/*
 * Holds what does not depend on the kind of host: the folders, the settings stored as JSON, the
 * crash log, the shape of the viewport and the queue of posted jobs. Constructing a Host registers
 * it in currentHost, through which host() and the terminate handler find it, and destroying it
 * clears that again. One mutex guards the settings, the application id, the crash log and the
 * queue, while the jobs themselves run outside it, on the thread that calls runPendingJobs.
 */
#include "engine/host/host.h"

#include "engine/core/files.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace engine {
namespace {

std::atomic<Host*> currentHost = nullptr;

constexpr const char* settingsFileName = "stored_settings.json";
constexpr const char* crashFileName = "crashes.log";

/// The package of an installed or built program lies at ../share/nockpoint beside it.
std::string packageBesideProgram() {
    // The link is resolved to the real program, so /usr/bin/game gives /usr/share/nockpoint even
    // when it was started through a symbolic link elsewhere.
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    return (program.parent_path().parent_path() / "share" / "nockpoint").string();
}

Host::Folders resolved(Host::Folders folders) {
    if (folders.package.empty())
        folders.package = packageBesideProgram();
    if (folders.data.empty())
        throw std::invalid_argument("the host needs a writable data folder");
    std::filesystem::create_directories(folders.data);
    return folders;
}

std::map<std::string, int> parseSettings(const std::string& bytes) {
    const nlohmann::json json = nlohmann::json::parse(bytes);
    if (!json.is_object())
        throw std::runtime_error("it is no JSON object");
    std::map<std::string, int> settings;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_number_integer())
            throw std::runtime_error(fmt::format("\"{}\" is no whole number", key));
        settings[key] = value.get<int>();
    }
    return settings;
}

/// A damaged file is kept beside the new one, so that nobody's settings are lost without a trace.
std::map<std::string, int> readSettings(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return {};
    // A file that cannot be read ends in the same handler as one that does not parse.
    try {
        return parseSettings(readFile(file.string()));
    } catch (const std::exception& error) {
        std::filesystem::path kept = file;
        kept += ".damaged";
        // With an error code, a rename that fails does not throw out of this handler, and the game
        // still starts with empty settings.
        std::error_code ignored;
        std::filesystem::rename(file, kept, ignored);
        log::error("The stored settings in {} are damaged ({}); they are kept as {} and start afresh",
                   file.string(), error.what(), kept.string());
        return {};
    }
}

// Call it only while an exception is being handled: a bare throw without one ends the process.
std::string describeCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception of an unknown type";
    }
}

[[noreturn]] void reportUncaught() {
    // Terminate can also be called with no exception in flight, and then there is nothing to
    // describe.
    if (std::current_exception() && hasHost())
        host().reportCrash("Uncaught exception", describeCurrentException());
    // A terminate handler must not return.
    std::abort();
}

} // namespace

Host::Host(Folders folders) : folders(resolved(std::move(folders))) {
    Host* none = nullptr;
    // The exchange succeeds only from null, so of two hosts made at once one throws. Its
    // destructor then does not run, and the registered host stays registered.
    if (!currentHost.compare_exchange_strong(none, this))
        throw std::logic_error("a host exists already; there is one at a time");
}

Host::~Host() {
    currentHost = nullptr;
}

// The caller holds the mutex, as this takes no lock itself. The file is read at the first use and
// the map in memory serves from then on.
std::map<std::string, int>& Host::settings() {
    if (!storedSettings)
        storedSettings = readSettings(std::filesystem::path(folders.data) / settingsFileName);
    return *storedSettings;
}

int Host::storedSetting(const std::string& key, int fallback) {
    const std::lock_guard lock(mutex);
    const auto& all = settings();
    const auto found = all.find(key);
    return found == all.end() ? fallback : found->second;
}

void Host::storeSetting(const std::string& key, int value) {
    const std::lock_guard lock(mutex);
    auto& all = settings();
    all[key] = value;
    // Parentheses matter here: with braces the library may take the map for the single element of
    // an array, which parseSettings would reject.
    const nlohmann::json json(all);
    writeFileAtomically((std::filesystem::path(folders.data) / settingsFileName).string(),
                        json.dump(2) + "\n");
}

void Host::startCrashReporter(std::string applicationId) {
    {
        const std::lock_guard lock(mutex);
        crashApplicationId = std::move(applicationId);
    }
    std::set_terminate(reportUncaught);
}

void Host::reportCrash(std::string_view title, std::string_view details) {
    // The time comes from the derived host's clock, so a scripted host stamps its virtual date.
    const auto moment =
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(utcMilliseconds()));
    const std::lock_guard lock(mutex);
    const std::string entry =
        fmt::format("{:%Y-%m-%d %H:%M:%S} UTC [{}] {}\n{}\n\n", moment,
                    crashApplicationId.empty() ? "no id" : crashApplicationId, title, details);
    const std::string file = (std::filesystem::path(folders.data) / crashFileName).string();
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << entry;
    out.flush();
    // Not an error of its own: the report was logged by whoever made it, and a log error here could loop.
    if (!out)
        log::warning("Cannot append a crash report to {}", file);
}

Viewport Host::viewport() const {
    const IVec2 window = windowSize();
    // Portrait is designed at 3:4 or taller; a wider window shows the game between two bars.
    if (window.x * 4 <= window.y * 3)
        return {{0, 0}, window};
    // A window of 1000x1000 gets a viewport 750 wide that starts at x = 125.
    const int width = window.y * 3 / 4;
    return {{(window.x - width) / 2, 0}, {width, window.y}};
}

void Host::postJob(std::function<void()> job) {
    const std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
}

void Host::runPendingJobs() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(mutex);
        // Taking the whole queue at once frees the mutex before any job runs; a job may post
        // another or store a setting, and both lock this same mutex.
        due.swap(jobs);
    }
    // Jobs posted while these run wait for the next call, so a job that posts itself cannot hang a frame.
    for (auto& job : due)
        guard("a job posted to the host", job);
}

Host& host() {
    Host* current = currentHost;
    if (!current)
        throw std::logic_error("there is no host");
    return *current;
}

bool hasHost() {
    return currentHost != nullptr;
}

} // namespace engine
