/*
 * Plays a running game at random through a scripted host and gathers what happened in a tally.
 * run() fixes the starting clock and error count, then play() alternates weighted random moves
 * with a periodic search for the map. A move writes a note, feeds input or time to the host and
 * advances it with runFrames(), which also records scenes, new matches and newly logged errors.
 * One random generator feeds all the choices, so adding, removing or reordering a single draw
 * changes the rest of the play for a given seed. A logged error does not stop the run; an escaped
 * exception, a lost way back or the game's own end does.
 */
#include "tools/playtest/monkey.h"

#include "engine/host/scripted_host.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "framework/state/scene_name.h"
#include "screens/map/challenge_item.h"
#include "tools/playtest/archer.h"
#include "tools/playtest/game_run.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

namespace playtest {

namespace {

using engine::Vec2;

/// How often each move is drawn, against the others, in the order of `Monkey::Move`. Taps on live buttons
/// lead most, so that the monkey gets somewhere: into matches, popups and the shop.
constexpr std::array<int, Monkey::moveCount> moveWeights{
    15, // Tap
    38, // ButtonTap
    9,  // Drag
    18, // Draw
    5,  // SecondFinger
    6,  // Back
    3,  // Pause
    2,  // Resize
    4,  // Idle
};
// Keys of the JSON line, indexed like the weights by the value of Monkey::Move, so both arrays
// must follow the order of that enum.
constexpr std::array<const char*, Monkey::moveCount> moveNames{
    "taps", "button_taps", "drags", "draws", "second_fingers", "back_keys", "pauses", "resizes", "idles"};

/// The quit dialog's button that ends the game: a player who presses it has left, so the monkey's touches
/// start anywhere but there.
constexpr std::string_view quitGameButton = "QuitRoot/Canvas/panel/GameQuit/quit";

/// Windows that the game may be given, in pixels: portrait phones, a landscape window that is pillar-boxed,
/// and a small one.
constexpr std::array<engine::IVec2, 6> windowSizes{
    {{540, 960}, {720, 1280}, {1080, 1920}, {600, 800}, {960, 540}, {320, 480}}};

/// Where a draw begins: the lower part of the window, as a share of its height.
constexpr float drawZone = 0.4f;
/// Frames that a draw is held, at the least and the most.
constexpr int shortestDraw = 10, longestDraw = 120;
/// A stay in the background: frames, and now and then a long sleep, in seconds, that refills the hearts.
constexpr int backgroundFrames = 90;
// Share of the background stays that also skip the clock; the others last only their frames.
constexpr double longSleepShare = 0.3;
constexpr double longestSleep = 4 * 3600;

/// The way back to the map: the steps it may take, the game seconds given to each, and the names of the
/// buttons that lead back, in the order tried.
constexpr int wayBackSteps = 60;
constexpr double wayBackStepSeconds = 1;
// Compared with the whole node name, case included, which is why both spellings of cancel stand
// here. atMap() uses the same list to tell that something is still open, so a name added here also
// keeps the map from counting as reached.
constexpr std::array<std::string_view, 6> wayBackNames{"close", "back", "home", "ok", "cancel", "Cancel"};
/// The way out of a match, most advanced step first.
constexpr std::array<std::string_view, 3> matchWayOut{
    "GameQuitView/panel/confirm", "QuitRoot/Canvas/panel/ShootQuit/home", "ShootRoot/Top/Pause"};

/// The last steps that a fault's report repeats.
constexpr std::size_t keptSteps = 40;

} // namespace

std::string Monkey::Tally::json() const {
    // Doubled braces are literal ones in a fmt string; the object opened here is closed by the
    // last format below.
    std::string line = fmt::format(R"({{"seed":{},"game_seconds":{:.0f})", seed, gameSeconds);
    for (std::size_t move = 0; move < moveCount; ++move)
        line += fmt::format(R"(,"{}":{})", moveNames[move], moves[move]);
    std::vector<std::string> quoted;
    for (const std::string& text : faults) {
        std::string escaped;
        for (const char letter : text) {
            // Quotes and backslashes get a backslash in front, and a newline becomes a space, so
            // that a multi-line error cannot split the single line of output.
            if (letter == '"' || letter == '\\')
                escaped += '\\';
            escaped += letter == '\n' ? ' ' : letter;
        }
        quoted.push_back(fmt::format("\"{}\"", escaped));
    }
    return line +
           fmt::format(R"(,"matches":{},"checks":{},"scenes":["{}"],"buttons":{},"quit":{},"faults":[{}]}})",
                       matches, checks, fmt::join(scenes, "\",\""), buttons.size(), quit ? "true" : "false",
                       fmt::join(quoted, ","));
}

Monkey::Monkey(engine::ScriptedHost& host, Archer& archer, ErrorLog& errors, Options options)
    : host(host), archer(archer), errors(errors), options(options), random(options.seed) {
    tally.seed = options.seed;
}

Monkey::Tally Monkey::run() {
    // The clock may already have run while the game booted, and the log may already hold errors;
    // both are taken as the zero point, so only what follows counts. The tally, stuck and
    // backgroundSeconds are not reset here, so a second call on the same object would carry them
    // over.
    startedAt = host.clock();
    errorsSeen = errors.count();
    try {
        play();
    } catch (const std::exception& error) {
        // The process would end here; the seed and the steps before it are what is worth keeping.
        fault(fmt::format("an exception escaped a frame: {}", error.what()));
        // This return skips the end picture and the quit flag, so the time has to be stored here
        // as well.
        tally.gameSeconds = gameSeconds();
        return tally;
    }
    if (options.pictures)
        archer.picture(fmt::format("monkey-{}-end", options.seed));
    tally.quit = host.terminated;
    if (tally.quit)
        tell("the game ended itself");
    tally.gameSeconds = gameSeconds();
    return tally;
}

void Monkey::play() {
    const double length = options.minutes * 60;
    double nextCheck = options.checkEvery;
    while (!stuck && !host.terminated && gameSeconds() < length) {
        step(drawMove());
        if (gameSeconds() >= nextCheck && !host.terminated) {
            // Counted from the end of the step that crossed the mark, not from the mark: with
            // checkEvery at 120 and a step ending at 123.4, the next check is due at 243.4. The
            // time spent on the way back is part of that interval.
            nextCheck = gameSeconds() + options.checkEvery;
            stuck = !wayBackToMap();
        }
    }
    // A last check for a run that ended by time. After a lost way back it is skipped, as the same
    // fault would be reported twice. The result can be dropped because wayBackToMap() records its
    // own fault.
    if (!stuck && !host.terminated)
        wayBackToMap();
}

Monkey::Move Monkey::drawMove() {
    // Yields an index from 0 to 8 in proportion to the weights. They add up to 100, so each reads
    // as a percentage: ButtonTap comes up in about 38 of 100 steps.
    std::discrete_distribution<int> pick(moveWeights.begin(), moveWeights.end());
    return static_cast<Move>(pick(random));
}

void Monkey::step(Move move) {
    // Counts the move as drawn, so a ButtonTap that finds no button and taps anywhere still counts
    // as a ButtonTap.
    ++tally.moves[static_cast<std::size_t>(move)];
    switch (move) {
    case Move::Tap: tapAnywhere(); break;
    case Move::ButtonTap: tapButton(); break;
    case Move::Drag: drag(); break;
    case Move::Draw: drawAndRelease(); break;
    case Move::SecondFinger: secondFinger(); break;
    case Move::Back: backKey(); break;
    case Move::Pause: pause(); break;
    case Move::Resize: resize(); break;
    case Move::Idle: idle(); break;
    }
    // A player's touches come a moment apart.
    runFrames(between(0, 20));
}

// The moves

void Monkey::tapAnywhere() {
    const Vec2 at = anywhere();
    note(fmt::format("tap at ({:.0f}, {:.0f})", at.x, at.y));
    touch(at, at, between(1, 4));
}

void Monkey::tapButton() {
    std::vector<std::pair<engine::Node*, Vec2>> live = liveButtons();
    std::erase_if(live, [](const auto& button) { return button.first->path().ends_with(quitGameButton); });
    // With an empty list the range below would be 0 to -1, which between() must not be given.
    if (live.empty()) {
        tapAnywhere();
        return;
    }
    const auto& [button, at] = live[static_cast<std::size_t>(between(0, static_cast<int>(live.size()) - 1))];
    note(fmt::format("tap on {} at ({:.0f}, {:.0f})", button->path(), at.x, at.y));
    // The path is read before the touch, since the frames that the touch runs may change the scene
    // and the node with it.
    tally.buttons.insert(button->path());
    touch(at, at, between(1, 3));
}

void Monkey::drag() {
    const Vec2 from = anywhere();
    const Vec2 to = anywhere();
    const int frames = between(2, 40);
    note(fmt::format("drag from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) over {} frames", from.x, from.y, to.x,
                     to.y, frames));
    touch(from, to, frames);
}

void Monkey::drawAndRelease() {
    const Vec2 window = host.device.windowSize;
    const Vec2 from = anywhere(drawZone);
    // The end lies up to 30% of the width and 20% of the height from the start, either way: at
    // 1080x1920, up to 324 and 384 pixels. It is not clamped, so a draw may end outside the
    // window. Braces evaluate left to right, which keeps the x draw before the y draw.
    const Vec2 to = from + Vec2{uniform(-window.x, window.x) * 0.3, uniform(-window.y, window.y) * 0.2};
    const int frames = between(shortestDraw, longestDraw);
    note(fmt::format("draw from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) held {} frames", from.x, from.y, to.x,
                     to.y, frames));
    touch(from, to, frames);
}

void Monkey::secondFinger() {
    const Vec2 first = anywhere();
    const Vec2 second = anywhere();
    const int frames = between(2, 40);
    const bool firstUpFirst = chance(0.5);
    note(fmt::format("fingers at ({:.0f}, {:.0f}) and ({:.0f}, {:.0f}) for {} frames, the {} up first",
                     first.x, first.y, second.x, second.y, frames, firstUpFirst ? "first" : "second"));
    host.fingerDown(first, 0);
    runFrames(between(0, 3));
    host.fingerDown(second, 1);
    // The fingers drift in opposite directions, by 30 across and 50 up in total. With 2 frames the
    // shares are 0.5 and 1, so the last move lands where the finger is then lifted.
    for (int frame = 0; frame < frames; ++frame) {
        const float along = static_cast<float>(frame + 1) / static_cast<float>(frames);
        host.fingerMove(first + Vec2{along * 30, along * 50}, 0);
        host.fingerMove(second - Vec2{along * 30, along * 50}, 1);
        runFrames(1);
    }
    const Vec2 firstEnd = first + Vec2{30, 50};
    const Vec2 secondEnd = second - Vec2{30, 50};
    if (firstUpFirst)
        host.fingerUp(firstEnd, 0);
    else
        host.fingerUp(secondEnd, 1);
    // One finger stays down alone for a while, so the game sees a touch go on after the other has
    // ended.
    runFrames(between(1, 10));
    if (firstUpFirst)
        host.fingerUp(secondEnd, 1);
    else
        host.fingerUp(firstEnd, 0);
    runFrames(2);
}

void Monkey::backKey() {
    note("back key");
    host.press(engine::Key::Back);
    runFrames(1);
}

void Monkey::pause() {
    const int frames = between(1, backgroundFrames);
    const double sleep = chance(longSleepShare) ? uniform(0, longestSleep) : 0;
    note(fmt::format("to the background for {} frames and {:.0f} s", frames, sleep));
    const double before = host.clock();
    host.send({.kind = engine::HostEvent::Kind::Pause});
    runFrames(frames);
    host.skip(sleep);
    // Covers both the frames and the skipped sleep, and is taken before the resume, so the frame
    // after it counts as game time again. Without this, a sleep of hours would use up the whole
    // run at once.
    backgroundSeconds += host.clock() - before;
    host.send({.kind = engine::HostEvent::Kind::Resume});
    runFrames(1);
}

void Monkey::resize() {
    const engine::IVec2& size =
        windowSizes[static_cast<std::size_t>(between(0, static_cast<int>(windowSizes.size()) - 1))];
    note(fmt::format("window resized to {}x{}", size.x, size.y));
    // The size stays until another resize, so later moves and the way back are played in it too.
    host.device.windowSize = size;
    runFrames(1);
}

void Monkey::idle() {
    const double seconds = uniform(0.2, 5);
    note(fmt::format("idle for {:.1f} s", seconds));
    runSeconds(seconds);
}

// The way back

bool Monkey::atMap() {
    if (engine::scene::activeName() != SceneName::GameScene)
        return false;
    // A popup over the map is closed first, though a level may peek out beside it.
    if (std::ranges::any_of(liveButtons(), [](const auto& button) { return leadsBack(*button.first); }))
        return false;
    // The map counts as reached only if some item has a level, is active and has a touch point
    // inside the shown area; the scene alone is not enough.
    return std::ranges::any_of(engine::scene::findAll<ChallengeItem>(), [](const ChallengeItem* item) {
        const std::optional<Vec2> point =
            item->level() && item->node().isActive() ? Archer::touchPoint(item->node()) : std::nullopt;
        return point && onScreen(*point);
    });
}

bool Monkey::leadsBack(const engine::Node& button) {
    return std::ranges::find(wayBackNames, button.name()) != wayBackNames.end();
}

bool Monkey::onScreen(Vec2 point) {
    // The viewport's size, without the bars. The upper bounds are exclusive: at a width of 320, x
    // = 319.5 is inside and 320 is not.
    const Vec2 shown = engine::host().viewport().size;
    return point.x >= 0 && point.y >= 0 && point.x < shown.x && point.y < shown.y;
}

std::vector<std::pair<engine::Node*, Vec2>> Monkey::liveButtons() {
    std::vector<std::pair<engine::Node*, Vec2>> live = Archer::liveButtons();
    std::erase_if(live, [](const auto& button) { return !onScreen(button.second); });
    return live;
}

bool Monkey::wayBackToMap() {
    note("way back to the map");
    for (int stepTaken = 0; stepTaken < wayBackSteps; ++stepTaken) {
        // A game that has ended is not a lost way back, so this returns true without counting a
        // check; run() then reports the quit.
        if (host.terminated)
            return true;
        if (atMap()) {
            ++tally.checks;
            return true;
        }
        stepTowardsMap();
        runSeconds(wayBackStepSeconds);
    }
    // The loop looks before each step, so the outcome of the last one still has to be looked at
    // here.
    if (atMap()) {
        ++tally.checks;
        return true;
    }
    fault(fmt::format("no way back to the map within {} steps, in the scene \"{}\"", wayBackSteps,
                      engine::scene::activeName()));
    return false;
}

void Monkey::stepTowardsMap() {
    // Taken once per step; at most one button is tapped from it, after which the list may be out
    // of date.
    const std::vector<std::pair<engine::Node*, Vec2>> live = liveButtons();
    const auto tapFirst = [&](auto matches) {
        const auto found = std::ranges::find_if(live, matches);
        if (found == live.end())
            return false;
        note(fmt::format("  tap on {}", found->first->path()));
        touch(found->second, found->second, 1);
        return true;
    };
    // A confirmation or pause dialog is handled before the pause button, so a pause button still
    // live behind it does not get tapped again instead of moving on.
    for (const std::string_view path : matchWayOut)
        if (tapFirst([&](const auto& button) { return button.first->path().ends_with(path); }))
            return;
    // The order of the names decides, not that of the buttons: a "close" at the end of the list is
    // tapped before a "home" at its front.
    for (const std::string_view name : wayBackNames)
        if (tapFirst([&](const auto& button) { return button.first->name() == name; }))
            return;
    note("  back key");
    host.press(engine::Key::Back);
    runFrames(1);
}

// Frames and touches

void Monkey::runFrames(int count) {
    archer.runFrames(count);
    tally.scenes.insert(engine::scene::activeName());
    // Looked at once after the whole batch of frames, not after each frame. A match is counted
    // only on the change from no shooter to a shooter, so a long match adds one.
    const bool matchNow = Archer::shooter() != nullptr;
    tally.matches += matchNow && !inMatch ? 1 : 0;
    inMatch = matchNow;
    if (const std::size_t logged = errors.count(); logged > errorsSeen) {
        for (const std::string& line : errors.since(errorsSeen))
            fault(fmt::format("the game logged an error: {}", line));
        // Moved up to the count just reported, so that a line is not reported again on the next
        // call.
        errorsSeen = logged;
    }
}

void Monkey::runSeconds(double seconds) {
    // Measured on the host's clock rather than in frames, so the wait may overrun by part of a
    // frame. It stops early when the game ends.
    const double end = host.clock() + seconds;
    while (host.clock() < end && !host.terminated)
        runFrames(1);
}

void Monkey::touch(Vec2 from, Vec2 to, int frames, int finger) {
    host.fingerDown(from, finger);
    runFrames(1);
    for (int frame = 1; frame < frames; ++frame) {
        // Runs evenly up to 1: with 4 frames the shares are 1/3, 2/3 and 1. With 1 frame the loop
        // is not entered, so the divisor is never zero and the finger goes up after a single frame
        // without moving.
        const float along = static_cast<float>(frame) / static_cast<float>(frames - 1);
        host.fingerMove(from + (to - from) * along, finger);
        runFrames(1);
    }
    host.fingerUp(to, finger);
    // Lets the game handle the release before the next input.
    runFrames(2);
}

Vec2 Monkey::anywhere(float share) {
    // Touches come in the game's own pixels, which start at the left bar's edge of a pillar-boxed window; a
    // finger on a bar is there too.
    const Vec2 window = host.device.windowSize;
    // For a viewport that starts 200 pixels into a window 960 wide, x is drawn from -200 to 760,
    // which takes in both bars. The share limits only the height, from the bottom up.
    const float left = -static_cast<float>(host.viewport().origin.x);
    Vec2 point;
    do
        point = {uniform(left, left + window.x), uniform(0, window.y * share)};
    while (endsTheGame(point));
    return point;
}

bool Monkey::endsTheGame(Vec2 point) {
    const std::vector<engine::Node*> hits = engine::EventSystem::raycast(point);
    // Only the first hit matters, since that is what the finger would land on. The walk up the
    // parents catches a hit on something inside the button, such as its label.
    for (const engine::Node* node = hits.empty() ? nullptr : hits.front(); node; node = node->parent())
        if (node->path().ends_with(quitGameButton))
            return true;
    return false;
}

int Monkey::between(int low, int high) {
    // Both ends are included, and low must not be above high. The standard leaves the algorithm of
    // its distributions open, so a seed repeats its play only with the same standard library.
    return std::uniform_int_distribution<int>(low, high)(random);
}

double Monkey::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

bool Monkey::chance(double share) {
    // A share of 0 never holds; 0.3 holds in about 3 of 10 draws.
    return uniform(0, 1) < share;
}

void Monkey::note(std::string what) {
    lastSteps.push_back(fmt::format("{:.2f} s: {}", gameSeconds(), std::move(what)));
    if (lastSteps.size() > keptSteps)
        lastSteps.pop_front();
}

void Monkey::fault(const std::string& what) {
    // Added before the picture is taken, so the pictures of faults are numbered from 1 and match
    // the order in the tally.
    tally.faults.push_back(fmt::format("at {:.2f} s: {}", gameSeconds(), what));
    tell(what);
    if (options.pictures)
        archer.picture(fmt::format("monkey-{}-fault{}", options.seed, tally.faults.size()));
}

void Monkey::tell(const std::string& what) const {
    fmt::print(stderr, "monkey: seed {}: at {:.2f} s of game time: {}\nmonkey: the last steps:\n",
               options.seed, gameSeconds(), what);
    for (const std::string& line : lastSteps)
        fmt::print(stderr, "monkey:   {}\n", line);
}

double Monkey::gameSeconds() const {
    // With the clock at 500, a start at 20 and 100 seconds in the background, this gives 380.
    return host.clock() - startedAt - backgroundSeconds;
}

} // namespace playtest
