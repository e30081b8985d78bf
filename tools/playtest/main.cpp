// The scripted archer's program: plays a run of levels of the packed game on the scripted host, offscreen,
// and prints one line of JSON for each. It fails when the game logs an error or a match does not end.
// With --bench it measures the game's speed and memory instead; with --monkey it taps, drags and presses at
// random for a stretch of game time and checks that the player can always get back to the map.

#include "app/components.h"
#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/assets/package.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/scene/scene.h"
#include "framework/sound/sound_engine.h"
#include "tools/playtest/archer.h"
#include "tools/playtest/bench.h"
#include "tools/playtest/game_run.h"
#include "tools/playtest/listening.h"
#include "tools/playtest/monkey.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Options {
    bool bench = false;
    bool quick = false;
    bool monkey = false;
    double minutes = 10;
    std::string launch;
    std::int64_t launchedAt = 0;
    std::string levels = "1-3";
    std::uint64_t seed = 1;
    std::string archer = "perfect";
    int group = 0;
    std::string pictures;
    std::string hear;
    std::string tier = "low";
};

struct Range {
    int first = 1;
    int last = 1;
};

/// What a device of each tier reports of itself: the game scores these figures into its tier.
const std::map<std::string, engine::DeviceFigures, std::less<>> tierFigures{
    {"low", {engine::GraphicsApi::OpenGLES2, 512, 1400}},
    {"middle", {engine::GraphicsApi::Vulkan, 256, 1000}},
    {"high", {engine::GraphicsApi::OpenGLES3, 2048, 2000}},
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
    app.add_option("--pictures", options.pictures,
                   "Folder for pictures of each level, or of the monkey's faults and its end");
    app.add_option("--tier", options.tier, "The device's tier, which sets the looks: low, middle or high")
        ->check(CLI::IsMember({"low", "middle", "high"}))
        ->capture_default_str();
    app.add_option(
        "--hear", options.hear,
        "Plays in real time through the sound device, which OpenAL's own configuration has write "
        "this wave file, then judges it: each sound at its moment, over the field, nothing at full "
        "scale");
    app.add_flag("--bench", options.bench,
                 "Measures the game's speed and memory instead, with a busy level on each field");
    app.add_flag("--monkey", options.monkey,
                 "Taps, drags, draws, presses back, pauses and resizes at random from the seed instead, and "
                 "checks every so often that the way back to the map is open; prints one JSON line");
    app.add_option("--minutes", options.minutes, "With --monkey: the game time to play, in minutes")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_flag("--quick", options.quick, "With --bench: a few frames a field, to see that it still works");
    // The benchmark starts itself again with these to time a launch from the process's start.
    app.add_option("--launch", options.launch)->group("");
    app.add_option("--launched-at", options.launchedAt)->group("");
}

int play(const Options& options, std::vector<Listening::Heard>& heard) {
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
    host.device.figures = tierFigures.at(options.tier);
    if (!options.hear.empty()) {
        // The loudspeaker plays in real time, and the game must keep step with it.
        host.device.audible = true;
        host.keepRealTime(true);
    }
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
    SoundLog* sounds = options.hear.empty() ? nullptr : &SoundEngine::Instance().node().add<SoundLog>();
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
    if (sounds)
        heard = sounds->heard;
    if (errors.count() > 0)
        return fail(fmt::format("the game logged {} error(s)", errors.count()));
    return allEnded ? EXIT_SUCCESS : fail("a match did not end");
}

/// A returning player has come this far in one of this many runs of the monkey; the others start new.
constexpr int newPlayerEvery = 4;

/// Lets the monkey loose on the game from its first start, for the seed's stretch of game time.
int monkey(const Options& options) {
    const fs::path package = playtest::packageFolder();
    if (!fs::is_directory(package))
        return fail(fmt::format("the game's package is missing at {}", package.string()));
    playtest::ErrorLog errors;
    playtest::ScratchFolder data;
    engine::ScriptedHost host({package.string(), data.path().string()}, options.seed);
    host.device.figures = tierFigures.at(options.tier);
    engine::Engine runner(host);
    registerGameComponents();
    const std::string firstScene = engine::package::setting("FirstScene");
    if (!engine::scene::load(firstScene))
        return fail(fmt::format("the scene \"{}\" cannot be opened", firstScene));
    if (!options.pictures.empty())
        fs::create_directories(options.pictures);
    Archer archer(host, runner, {.seed = options.seed, .pictures = options.pictures});
    if (!archer.boot())
        return fail("the splash screen never offered PLAY");
    std::mt19937_64 start(options.seed);
    if (const auto* levels = Proxy<ChallengeProxy>(); levels && start() % newPlayerEvery != 0)
        playtest::reachLevel(1 + static_cast<int>(start() % static_cast<std::uint64_t>(
                                                                std::max(1, levels->totalChallengeCount()))));
    playtest::Monkey player(
        host, archer, errors,
        {.seed = options.seed, .minutes = options.minutes, .pictures = !options.pictures.empty()});
    const playtest::Monkey::Tally tally = player.run();
    fmt::print("{}\n", tally.json());
    std::fflush(stdout);
    return tally.faults.empty()
               ? EXIT_SUCCESS
               : fail(fmt::format("{} fault(s) on seed {}", tally.faults.size(), options.seed));
}

/// Judges the recording that the sound device wrote as `heard` says the game asked for its sounds, prints a
/// line for each event and one line of JSON for the whole, and fails when an event was not heard at its
/// moment, stood too little over the field's air, or anything reached full scale.
int judge(const std::string& wave, const std::vector<Listening::Heard>& heard) {
    int rate = 0;
    const std::vector<float> samples = readWaveStereo(wave, rate);
    const Listening ear(samples, rate);
    std::vector<Listening::Heard> events;
    std::ranges::copy_if(heard, std::back_inserter(events),
                         [](const Listening::Heard& sound) { return isMatchEvent(sound.name); });
    if (events.empty())
        return fail("the game asked for none of a match's sounds");
    const std::optional<double> bed = ear.bedDb(heard, events.front().at, events.back().at);
    if (!bed)
        return fail("no moment of the matches was free of effects");
    int late = 0;
    int quiet = 0;
    double worstLag = 0;
    double leastOver = 1000;
    for (const Listening::Verdict& verdict : ear.judge(events, *bed)) {
        const double lag = verdict.onset ? *verdict.onset - verdict.sound.at : 1000;
        late += std::abs(lag) > Listening::onsetWithin ? 1 : 0;
        quiet += verdict.overBedDb < Listening::overFieldDb ? 1 : 0;
        worstLag = std::abs(lag) > std::abs(worstLag) ? lag : worstLag;
        leastOver = std::min(leastOver, verdict.overBedDb);
        fmt::print(stderr, "playtest: {} at {:.3f} s: {}, {:.1f} dB over the field\n", verdict.sound.name,
                   verdict.sound.at, verdict.onset ? fmt::format("heard {:+.3f} s", lag) : "not heard",
                   verdict.overBedDb);
    }
    fmt::print(
        "{{\"recording\": \"{}\", \"seconds\": {:.1f}, \"events\": {}, \"late\": {}, \"worstLag\": {:.3f}, "
        "\"quiet\": {}, \"leastOverFieldDb\": {:.1f}, \"fieldDb\": {:.1f}, \"peak\": {:.3f}}}\n",
        wave, static_cast<double>(samples.size()) / 2 / rate, events.size(), late, worstLag, quiet, leastOver,
        *bed, ear.peak());
    if (late > 0 || quiet > 0 || ear.peak() >= Listening::fullScale)
        return fail("the recording falls short");
    return EXIT_SUCCESS;
}

int start(int argc, char** argv) {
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
        if (options.monkey)
            return monkey(options);
        std::vector<Listening::Heard> heard;
        const int result = play(options, heard);
        // The sound device has closed with the engine, and its file is whole.
        if (result == EXIT_SUCCESS && !options.hear.empty())
            return judge(options.hear, heard);
        return result;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        return start(argc, argv);
    } catch (...) {
        // Not even the line that says so could be written.
        return EXIT_FAILURE;
    }
}
