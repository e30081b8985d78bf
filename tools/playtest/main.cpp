// The scripted archer's program: plays a run of levels of the packed game on the scripted host, offscreen,
// and prints one line of JSON for each. It fails when the game logs an error or a match does not end.
// With --bench it measures the game's speed and memory instead.

#include "app/components.h"
#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/assets/package.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/scene/scene.h"
#include "tools/playtest/archer.h"
#include "tools/playtest/bench.h"
#include "tools/playtest/game_run.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Options {
    bool bench = false;
    bool quick = false;
    std::string launch;
    std::int64_t launchedAt = 0;
    std::string levels = "1-3";
    std::uint64_t seed = 1;
    std::string archer = "perfect";
    int group = 0;
    std::string pictures;
};

struct Range {
    int first = 1;
    int last = 1;
};

int fail(const std::string& message) {
    fmt::print(stderr, "playtest: {}\n", message);
    return EXIT_FAILURE;
}

std::optional<Range> parseRange(const std::string& text) {
    static const std::regex shape(R"(([1-9][0-9]{0,3})(?:-([1-9][0-9]{0,3}))?)");
    std::smatch parts;
    if (!std::regex_match(text, parts, shape))
        return std::nullopt;
    const int first = std::stoi(parts[1]);
    const int last = parts[2].matched ? std::stoi(parts[2]) : first;
    if (last < first)
        return std::nullopt;
    return Range{first, last};
}

void describeOptions(CLI::App& app, Options& options) {
    app.add_option("--levels", options.levels, "Levels to play, as A-B or A")->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the game's chance and of the archer's errors")
        ->capture_default_str();
    app.add_option("--archer", options.archer, "How the archer shoots: perfect, casual or blind")
        ->check(CLI::IsMember({"perfect", "casual", "blind"}))
        ->capture_default_str();
    app.add_option("--group", options.group, "The A/B group to play in")->check(CLI::NonNegativeNumber);
    app.add_option("--pictures", options.pictures, "Folder for pictures of each level");
    app.add_flag("--bench", options.bench,
                 "Measures the game's speed and memory instead, with a busy level on each field");
    app.add_flag("--quick", options.quick, "With --bench: a few frames a field, to see that it still works");
    // The benchmark starts itself again with these to time a launch from the process's start.
    app.add_option("--launch", options.launch)->group("");
    app.add_option("--launched-at", options.launchedAt)->group("");
}

int play(const Options& options) {
    const std::optional<Range> range = parseRange(options.levels);
    if (!range)
        return fail(fmt::format("\"{}\" is no range of levels such as 1-3", options.levels));
    const fs::path package = playtest::packageFolder();
    if (!fs::is_directory(package))
        return fail(fmt::format("the game's package is missing at {}", package.string()));
    const int groups = playtest::groupCount(package);
    if (options.group >= groups)
        return fail(fmt::format("there is no A/B group {}: the game has {}", options.group, groups));
    if (!options.pictures.empty())
        fs::create_directories(options.pictures);
    setenv(playtest::userIdVariable, playtest::userIdOfGroup(options.group, groups).c_str(), 1);

    playtest::ErrorLog errors;
    playtest::ScratchFolder data;
    engine::ScriptedHost host({package.string(), data.path().string()}, options.seed);
    engine::Engine runner(host);
    registerGameComponents();
    const std::string firstScene = engine::package::setting("FirstScene");
    if (!engine::scene::load(firstScene))
        return fail(fmt::format("the scene \"{}\" cannot be opened", firstScene));

    Archer archer(
        host, runner,
        {.style = *archerStyle(options.archer), .seed = options.seed, .pictures = options.pictures});
    if (!archer.boot())
        return fail("the splash screen never offered PLAY");
    bool allEnded = true;
    for (int level = range->first; level <= range->last; ++level) {
        playtest::reachLevel(level);
        playtest::heartsBack();
        // A lost level leaves the next one locked; the next match starts as a returning player's would, with
        // the progress in the profile before the lobby reads it. A won level opens the next itself, and its
        // result is left for the lobby to show.
        const bool last = level == range->last;
        const Archer::Outcome outcome = archer.playLevel(level, [&](const Archer::Outcome& ended) {
            if (ended.ended && ended.medal == "fail" && !last)
                playtest::reachLevel(level + 1);
        });
        fmt::print("{}\n", outcome.json());
        std::fflush(stdout);
        allEnded = allEnded && outcome.ended;
        if (!outcome.ended)
            break;
    }
    if (errors.count() > 0)
        return fail(fmt::format("the game logged {} error(s)", errors.count()));
    return allEnded ? EXIT_SUCCESS : fail("a match did not end");
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Plays Nockpoint's levels with a scripted archer and prints one JSON line a level.",
                 "playtest");
    Options options;
    describeOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        return fail(fmt::format("{} (try --help)", error.what()));
    }
    try {
        if (!options.launch.empty())
            return playtest::timeLaunch(options.launch, options.launchedAt);
        if (options.bench)
            return playtest::runBench({.quick = options.quick, .seed = options.seed});
        return play(options);
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
