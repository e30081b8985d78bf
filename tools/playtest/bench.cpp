#include "tools/playtest/bench.h"

#include "app/components.h"
#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/animation/animation.h"
#include "engine/assets/package.h"
#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/render/render.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/tasks/async_task.h"
#include "gameplay/shooter/shooter.h"
#include "screens/overlays/loading_view.h"
#include "tools/playtest/archer.h"
#include "tools/playtest/game_run.h"

#include <fmt/core.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace playtest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The busiest levels, in the order they are tried: villains with a keg that explodes, then crates with a
/// propane tank, then benches of bottles. The first that the tables have is played on every field.
constexpr std::array busyLevels{13, 5, 4};
/// The memory's matches are of this level: near, and quick to load.
constexpr int cheapLevel = 1;

/// The memory's growth is measured between these matches.
constexpr int settledMatch = 20;
constexpr int lastMatch = 200;
/// Floor passes timed after each field; the figure is their median.
constexpr int floorPasses = 60;

/// What a quick run does instead: frames a field, matches, floor passes.
constexpr int quickFrames = 20;
constexpr int quickSettledMatch = 1;
constexpr int quickLastMatch = 3;
constexpr int quickFloorPasses = 5;

/// The loading overlay stands for this long, in game time, before the field starts to load.
constexpr double overlaySecond = 1;
/// How long, in game time, a match or a screen may take before the benchmark gives up on it.
constexpr float patience = 120;

/// The software rasteriser draws with this many threads, as on the 8-core machine the figures are set for.
constexpr const char* rasteriserThreads = "LP_NUM_THREADS";
constexpr const char* benchThreads = "8";

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double milliseconds(double seconds) {
    return seconds * 1000;
}

/// The value at `share` of the way up, by the nearest rank; 0 when there are none.
double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    return values[std::min(rank, values.size() - 1)];
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

/// A line of this process's status, such as "VmHWM", in megabytes.
double statusMegabytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
            return std::stod(line.substr(key.size() + 1)) / 1024;
    throw std::runtime_error(fmt::format("/proc/self/status has no {}", key));
}

/// What the device says of itself, as the desktop host would say it here: its graphics share the
/// machine's memory. The quality tier follows from it as it does in the game.
engine::DeviceFigures thisMachine(engine::DeviceFigures scripted) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageBytes > 0)
        scripted.graphicsMemoryMb = static_cast<int>(pages / (1024 * 1024 / pageBytes));
    return scripted;
}

/// Sets what every run of the benchmark shares: the rasteriser's threads, unless they are set already, and
/// the user of A/B group 0.
void prepareProcess(const fs::path& package) {
    setenv(rasteriserThreads, benchThreads, 0);
    setenv(userIdVariable, userIdOfGroup(0, groupCount(package)).c_str(), 1);
}

bool overlayPlays(const char* state) {
    const LoadingView* view = engine::scene::findFirst<LoadingView>();
    const auto* animation = view ? view->node().get<engine::Animation>() : nullptr;
    return animation && animation->isPlaying(state);
}

/// Times the frames that the archer runs: each drawn frame is finished before its time is taken.
class Meter {
public:
    Meter(engine::ScriptedHost& host, engine::Engine& runner) : host(host), runner(runner) {}

    void afterFrame() {
        const auto finishing = Clock::now();
        if (host.drawing)
            engine::render::finish();
        const double finished = secondsSince(finishing);
        watchEntry();
        if (!recording)
            return;
        const engine::Engine::FrameTiming& timing = runner.lastFrameTiming();
        frames.push_back(timing.simulate + timing.draw + finished);
        logic.push_back(timing.simulate);
    }

    /// While this is on, each level entry is timed from the end of the overlay's second to its fading out.
    /// The benchmark keeps the last of a field's, the one into its match.
    void watchEntries(bool on) {
        if (!on && lastEntry)
            entries.push_back(*lastEntry);
        lastEntry.reset();
        entry = on ? Entry::Waiting : Entry::Idle;
    }

    bool recording = false;
    std::vector<double> frames; ///< Real seconds of the recorded frames, finished.
    std::vector<double> logic;  ///< Real seconds of their logic and physics.
    std::vector<double> entries;

private:
    enum class Entry { Idle, Waiting, Overlay, Loading };

    void watchEntry() {
        switch (entry) {
        case Entry::Idle: return;
        case Entry::Waiting:
            if (overlayPlays(LoadingView::FadeInState)) {
                overlayShown = host.clock();
                entry = Entry::Overlay;
            }
            return;
        case Entry::Overlay:
            if (host.clock() >= overlayShown + overlaySecond) {
                loadStarted = Clock::now();
                entry = Entry::Loading;
            }
            return;
        case Entry::Loading:
            if (overlayPlays(LoadingView::FadeOutState) || Archer::shooter()) {
                lastEntry = secondsSince(loadStarted);
                entry = Entry::Waiting;
            }
            return;
        }
    }

    engine::ScriptedHost& host;
    engine::Engine& runner;
    Entry entry = Entry::Idle;
    std::optional<double> lastEntry;
    double overlayShown = 0;
    Clock::time_point loadStarted;
};

/// A field that a level may be played on: a scenery row whose scene the package holds.
struct Field {
    int shape = 0;
    std::string scene;
};

std::vector<Field> fieldsInPackage(const fs::path& package) {
    std::vector<Field> fields;
    if (const auto* shapes = Proxy<QV::Data::FieldShapeProxy>())
        for (const int id : shapes->getKey()) {
            const std::string scene(shapes->get(id)->ResourceName);
            if (fs::is_regular_file(package / "Scenes" / (scene + ".json")))
                fields.push_back({id, scene});
        }
    return fields;
}

std::optional<int> busyLevel() {
    const auto* levels = Proxy<QV::Data::ChallengeProxy>();
    for (const int level : busyLevels)
        if (levels && levels->get(level))
            return level;
    return std::nullopt;
}

/// The level's stage row, which the benchmark moves from field to field: the rows hold still while the game
/// runs, and only this run's copy in memory changes.
ProFieldDataCfg* stageOf(int level) {
    const auto* levels = Proxy<QV::Data::ChallengeProxy>();
    const auto* stages = Proxy<QV::Data::FieldDataProxy>();
    const ProChallengeData* row = levels ? levels->get(level) : nullptr;
    const ProFieldDataCfg* stage = row && stages ? stages->get(row->FieldID) : nullptr;
    return const_cast<ProFieldDataCfg*>(stage);
}

double floorSeconds(int passes) {
    engine::render::finish();
    std::vector<double> times;
    for (int pass = 0; pass < passes; ++pass) {
        const auto start = Clock::now();
        engine::render::drawFloor();
        engine::render::finish();
        times.push_back(secondsSince(start));
    }
    return median(times);
}

/// The last field's result of the same level would pass for the end of this field's match.
void forgetResult(int level) {
    if (auto* profile = RuntimeProxy<QV::Data::PlayerProxy>();
        profile && profile->shootParam().level == level)
        profile->setShootParam(PlayerShootParam{});
}

/// The benchmark's game: one host, one engine, the archer that plays it and the meter that times it.
class Bench {
public:
    Bench(const fs::path& package, const fs::path& data, const BenchOptions& options)
        : options(options), package(package), host({package.string(), data.string()}, options.seed),
          runner(host), meter(host, runner),
          archer(host, runner, {.style = Archer::Style::Perfect, .seed = options.seed, .afterFrame = [this] {
                                    meter.afterFrame();
                                    if (watchingRig && !meter.recording && Archer::shooter()) {
                                        meter.watchEntries(false);
                                        meter.recording = true;
                                    }
                                }}) {
        host.device.figures = thisMachine(host.device.figures);
        registerGameComponents();
    }

    bool boot() {
        const std::string firstScene = engine::package::setting("FirstScene");
        return engine::scene::load(firstScene) && archer.boot();
    }

    /// Plays the busy level on each field, drawn, and prints its line.
    bool fields(int level) {
        ProFieldDataCfg* stage = stageOf(level);
        if (!stage)
            throw std::runtime_error(fmt::format("level {} has no stage row", level));
        const int ownShape = stage->FieldShapeID;
        host.drawing = true;
        bool played = true;
        for (const Field& field : fieldsInPackage(package)) {
            stage->FieldShapeID = field.shape;
            played = playField(level, field) && played;
        }
        stage->FieldShapeID = ownShape;
        host.drawing = false;
        return played;
    }

    /// Short matches without drawing; gives the resident memory after the settled and the last one.
    std::optional<std::pair<double, double>> matches() {
        const int settled = options.quick ? quickSettledMatch : settledMatch;
        const int last = options.quick ? quickLastMatch : lastMatch;
        double atSettled = 0;
        for (int match = 1; match <= last; ++match) {
            if (!shortMatch())
                return std::nullopt;
            if (match == settled)
                atSettled = statusMegabytes("VmRSS");
        }
        return std::pair{atSettled, statusMegabytes("VmRSS")};
    }

    const std::vector<double>& logic() const { return meter.logic; }
    const std::vector<double>& entries() const { return meter.entries; }

private:
    bool playField(int level, const Field& field) {
        // The last field's match is over once its rig is gone, and then its result is put away.
        if (!archer.runUntil([] { return Archer::shooter() == nullptr; }, patience))
            return fail(field, "the last field's match never went back to the lobby");
        reachLevel(level);
        heartsBack();
        forgetResult(level);
        meter.frames.clear();
        meter.watchEntries(true);
        std::string scene;
        if (options.quick) {
            if (!archer.enterLevel(level))
                return fail(field, "the level did not open");
            meter.watchEntries(false);
            scene = engine::scene::activeName();
            meter.recording = true;
            archer.runFrames(quickFrames);
            meter.recording = false;
            if (!leave())
                return fail(field, "the match could not be left");
        } else {
            // Every frame of the match is timed, from the rig's first to the result, first shots and
            // explosions included; the loading before and the result after are not.
            watchingRig = true;
            const Archer::Outcome outcome = archer.playLevel(level, [this](const Archer::Outcome&) {
                meter.recording = false;
                watchingRig = false;
            });
            watchingRig = false;
            meter.recording = false;
            if (!outcome.ended)
                return fail(field, outcome.problem);
            scene = outcome.scene;
        }
        const double floor = floorSeconds(options.quick ? quickFloorPasses : floorPasses);
        fmt::print(R"({{"scene":"{}","median_ms":{:.2f},"p99_ms":{:.2f},"floor_ms":{:.2f},"frames":{},)"
                   R"("quality":"{}"}})"
                   "\n",
                   scene, milliseconds(median(meter.frames)), milliseconds(percentile(meter.frames, 0.99)),
                   milliseconds(floor), meter.frames.size(),
                   engine::render::qualityNames[engine::render::qualityLevel()]);
        std::fflush(stdout);
        return true;
    }

    bool fail(const Field& field, const std::string& problem) {
        fmt::print(stderr, "playtest: the bench's level on {} was not played: {}\n", field.scene, problem);
        return false;
    }

    /// Enters the cheap level, looses one arrow, and leaves through the pause menu.
    bool shortMatch() {
        heartsBack();
        return archer.enterLevel(cheapLevel) && (archer.shoot() || archer.matchOver()) && leave();
    }

    /// Leaves the open match, if there is one, and waits until its rig is gone.
    bool leave() {
        if (Archer::shooter() && !archer.runUntil([this] { return archer.leaveMatch(); }, patience))
            return false;
        return archer.runUntil([] { return Archer::shooter() == nullptr; }, patience);
    }

    BenchOptions options;
    fs::path package;
    engine::ScriptedHost host;
    engine::Engine runner;
    Meter meter;
    Archer archer;
    /// The match's frames are recorded from the frame that its rig is ready.
    bool watchingRig = false;
};

/// Starts this program again to time a launch on `data`; the seconds that it took, or none.
std::optional<double> launch(const fs::path& data, const fs::path& report) {
    const std::string program = fs::canonical("/proc/self/exe").string();
    const std::string folder = data.string();
    const std::string at = std::to_string(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
    std::vector<std::string> words{program, "--launch", folder, "--launched-at", at};
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = 0;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return std::nullopt;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS)
        return std::nullopt;
    std::ifstream file(report);
    double seconds = 0;
    if (!(file >> seconds))
        return std::nullopt;
    return seconds;
}

int failBench(const std::string& message) {
    fmt::print(stderr, "playtest: {}\n", message);
    return EXIT_FAILURE;
}

} // namespace

int timeLaunch(const std::string& dataFolder, std::int64_t launchedAt) {
    const fs::path package = packageFolder();
    prepareProcess(package);
    ErrorLog errors;
    engine::ScriptedHost host({package.string(), dataFolder}, 1);
    host.device.figures = thisMachine(host.device.figures);
    host.drawing = true;
    engine::Engine runner(host);
    Archer archer(host, runner, {.afterFrame = [] { engine::render::finish(); }});
    registerGameComponents();
    if (!engine::scene::load(engine::package::setting("FirstScene")))
        return failBench("the first scene cannot be opened");
    if (!archer.runUntil(Archer::offersPlay, patience))
        return failBench("the splash screen never offered PLAY");
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
    fmt::print("{:.4f}\n", static_cast<double>(now.count() - launchedAt) / 1e9);
    // The first start's install and profile are finished, so that the second start finds them whole.
    archer.boot();
    if (Core::ThreadTask)
        Core::ThreadTask->WaitUntilIdle();
    return errors.count() == 0 ? EXIT_SUCCESS : failBench("the game logged an error while it started");
}

int runBench(const BenchOptions& options) {
    const fs::path package = packageFolder();
    if (!fs::is_directory(package))
        return failBench(fmt::format("the game's package is missing at {}", package.string()));
    prepareProcess(package);

    // Launches first, each in a process of its own: a first start on an empty folder, then a second.
    const ScratchFolder launches;
    const fs::path launchData = launches.path() / "data";
    fs::create_directories(launchData);
    const std::optional<double> first = launch(launchData, launches.path() / "first.txt");
    const std::optional<double> second = launch(launchData, launches.path() / "second.txt");
    if (!first || !second)
        return failBench("a launch to the PLAY button failed");

    ErrorLog errors;
    const ScratchFolder data;
    Bench bench(package, data.path(), options);
    if (!bench.boot())
        return failBench("the splash screen never offered PLAY");
    const std::optional<int> level = busyLevel();
    if (!level)
        return failBench("the tables have none of the busy levels");
    if (!bench.fields(*level))
        return failBench("a field's level was not played to its end");
    fmt::print(R"({{"figure":"logic","median_ms":{:.3f}}})"
               "\n",
               milliseconds(median(bench.logic())));
    fmt::print(R"({{"figure":"launch","first_s":{:.3f},"second_s":{:.3f}}})"
               "\n",
               *first, *second);
    const std::vector<double>& entries = bench.entries();
    fmt::print(R"({{"figure":"enter_level","beyond_overlay_s":{:.3f},"worst_s":{:.3f},"entries":{}}})"
               "\n",
               median(entries), entries.empty() ? 0 : std::ranges::max(entries), entries.size());
    std::fflush(stdout);

    const auto memory = bench.matches();
    if (!memory)
        return failBench("a short match could not be played");
    const auto [settled, last] = *memory;
    fmt::print(R"({{"figure":"peak_memory","vmhwm_mb":{:.1f}}})"
               "\n",
               statusMegabytes("VmHWM"));
    fmt::print(R"({{"figure":"memory_growth","from_match":{},"to_match":{},"from_mb":{:.1f},"to_mb":{:.1f},)"
               R"("growth_percent":{:.2f}}})"
               "\n",
               options.quick ? quickSettledMatch : settledMatch, options.quick ? quickLastMatch : lastMatch,
               settled, last, (last - settled) / settled * 100);
    if (errors.count() > 0)
        return failBench(fmt::format("the game logged {} error(s)", errors.count()));
    return EXIT_SUCCESS;
}

} // namespace playtest
