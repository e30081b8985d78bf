#pragma once

#include "engine/math/vector.h"

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
class ScriptedHost;
} // namespace engine
class Archer;

namespace playtest {
class ErrorLog;

/// A player who knows nothing of the game and tries everything: taps anywhere and on live buttons, drags,
/// draws and releases, second fingers, the back key, the app sent to the background and brought back, and
/// the window resized, in an order drawn from a seed. Every so often, and at its end, it checks that the
/// player can still find the way back to the map with a few back keys and taps on close and home buttons.
///
///     Monkey monkey(host, archer, errors, {.seed = 7, .minutes = 30});
///     const Monkey::Tally tally = monkey.run(); // after the archer has booted the game
///
/// A crash, an error in the log and a state with no way back are its faults; each is told with the seed and
/// the last steps, which play again the same from the same seed.
class Monkey {
public:
    struct Options {
        std::uint64_t seed = 1;
        /// Game time to play, in minutes; time that passes while the game is in the background is not
        /// counted.
        double minutes = 10;
        /// Game seconds between two checks of the way back to the map.
        double checkEvery = 120;
        /// Pictures are taken at each fault and at the end, through the archer, when it takes pictures.
        bool pictures = false;
    };

    /// What the monkey does in one step.
    enum class Move { Tap, ButtonTap, Drag, Draw, SecondFinger, Back, Pause, Resize, Idle };
    static constexpr std::size_t moveCount = 9;

    /// What a run did and found.
    struct Tally {
        std::uint64_t seed = 0;
        double gameSeconds = 0;
        std::array<int, moveCount> moves{};
        int matches = 0;               ///< Matches whose rig came up.
        int checks = 0;                ///< Ways back to the map that were tried, and found.
        std::set<std::string> scenes;  ///< The scenes that it saw.
        std::set<std::string> buttons; ///< The buttons that it pressed, by their paths.
        /// The game ended itself, as the quit dialog's quit button and the error panel's close do: the run
        /// ends there, as the process would.
        bool quit = false;
        std::vector<std::string> faults;

        /// One line of JSON.
        std::string json() const;
    };

    Monkey(engine::ScriptedHost& host, Archer& archer, ErrorLog& errors, Options options);

    /// Plays from the game as it is until the game time is spent, a way back is not found, or the player
    /// quits.
    Tally run();

private:
    /// Steps and checks until the game time is spent, the way back is lost or the game ends.
    void play();
    void step(Move move);
    Move drawMove();
    // The moves
    void tapAnywhere();
    void tapButton();
    void drag();
    void drawAndRelease();
    void secondFinger();
    void backKey();
    void pause();
    void resize();
    void idle();

    /// Tries a bounded way back to the map from whatever state the game is in; false when it is not found.
    bool wayBackToMap();
    /// One step of that way: in a match its pause, home and confirmation; elsewhere a close, back or home
    /// button, else the back key.
    void stepTowardsMap();
    /// The lobby's map shows with nothing open over it, and one of its levels can be touched.
    static bool atMap();
    /// A button that closes what it is on, or goes back or home.
    static bool leadsBack(const engine::Node& button);
    /// A finger can touch it: it lies inside the part of the window that shows the game.
    static bool onScreen(engine::Vec2 point);
    /// The live buttons that a finger can touch.
    static std::vector<std::pair<engine::Node*, engine::Vec2>> liveButtons();

    /// Runs frames, noting what happened in them: a new match, an error in the log.
    void runFrames(int count);
    void runSeconds(double seconds);
    /// Runs frames through a touch that lasts `frames` frames.
    void touch(engine::Vec2 from, engine::Vec2 to, int frames, int finger = 0);
    /// A point anywhere in the window, or in this share of it from the bottom, but on the button that ends
    /// the game.
    engine::Vec2 anywhere(float share = 1);
    static bool endsTheGame(engine::Vec2 point);
    int between(int low, int high);
    double uniform(double low, double high);
    bool chance(double share);

    /// Keeps a line of what was done, for a fault's report.
    void note(std::string what);
    void fault(const std::string& what);
    /// Prints what happened, with the seed and the last steps.
    void tell(const std::string& what) const;
    double gameSeconds() const;

    engine::ScriptedHost& host;
    Archer& archer;
    ErrorLog& errors;
    Options options;
    std::mt19937_64 random;
    Tally tally;
    /// Game seconds that passed with the game in the background, left out of the tally.
    double backgroundSeconds = 0;
    double startedAt = 0;
    std::size_t errorsSeen = 0;
    bool inMatch = false;
    bool stuck = false;
    std::deque<std::string> lastSteps;
};

} // namespace playtest
