#pragma once

#include <cstdint>
#include <string>

/// The benchmark: how fast the packed game draws, thinks, starts and enters a level, and how much memory it
/// keeps. It plays on the scripted host offscreen, drawing every frame with no frame cap, and prints one JSON
/// line a figure. It measures; it never fails on a figure, only when the game logs an error or cannot play.
namespace playtest {

struct BenchOptions {
    /// A few frames a field and a few matches: enough to see that the benchmark still works.
    bool quick = false;
    std::uint64_t seed = 1;
};

/// Prints, for each field that the tables name and the package holds, one line with its `scene` and its
/// `median_ms`, `p99_ms` and `floor_ms`; then one line each for the game's logic a frame, the launch to the
/// PLAY button, entering a level, the peak resident memory and its growth over many matches.
int runBench(const BenchOptions& options);

/// Starts the game on `dataFolder`, draws until the splash offers PLAY, and prints the seconds from
/// `launchedAt` (nanoseconds of the monotonic clock, taken by whoever started this process) to that frame.
int timeLaunch(const std::string& dataFolder, std::int64_t launchedAt);

} // namespace playtest
