#pragma once

#include "engine/math/vector.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider;
class Engine;
class Node;
class ScriptedHost;
} // namespace engine
class ChallengeItem;
class Shooter;
class TargetObject;
struct ShotAim;

/// A player made of code: it plays the packed game on the scripted host through touches alone, as a finger
/// would. It looks at the scene (camera, rig, targets, wind) and at the game's own formulas to decide where
/// to aim, but it never sets the aim, a score or a result.
///
/// Use it from a journey or a tool that owns the host and the engine:
///
///     Archer archer(host, runner, {.style = Archer::Style::Perfect, .seed = 7});
///     archer.boot();                              // the splash until its PLAY button shows
///     const Archer::Outcome won = archer.playLevel(1);
///
/// or step by step: `enterLevel(n)`, then `shoot()` until `matchOver()`, then `outcome()`.
/// The aim follows the finger along a curve that may change, so the archer steers by what it sees: after
/// every move it measures where the shot would go and corrects the next move by how far the aim followed.
class Archer {
public:
    /// How well it shoots. `Perfect` allows for wind and motion; `Casual` errs as a person does; `Blind`
    /// looses well wide of every target.
    enum class Style { Perfect, Casual, Blind };

    struct Options {
        Style style = Style::Perfect;
        /// Its errors are drawn from this seed, so a game played twice is played the same.
        std::uint64_t seed = 1;
        /// Pictures of each level go to this folder when it is set: aiming, in flight, the hit, the result.
        std::string pictures;
        /// How long a match may last, in seconds of game time, before it counts as never ending.
        float matchLimit = 900;
        /// Runs after every frame that the archer runs, as a benchmark that times them needs.
        std::function<void()> afterFrame;
    };

    /// What a shot at a chosen point allows for.
    enum class Allowance {
        Everything, ///< Wind and flight, as its own shots do: the arrow lands on the point.
        Nothing,    ///< The crosshair is laid on the point itself, and the wind may carry the arrow off it.
    };

    /// Where each draw starts: low on the screen, where a draw may begin, in window pixels from the bottom
    /// left. A journey that draws by hand starts there too.
    static constexpr engine::Vec2 drawStart{270, 160};
    /// Frames longer than any draw and zoom, for a journey that draws by hand.
    static constexpr int drawFrames = 70;
    /// Close enough, in screen pixels, to loose.
    static constexpr float onMark = 0.75f;

    /// One match as it ended.
    struct Outcome {
        int level = 0;
        std::string scene; ///< The shooting scene it was played in.
        std::string medal; ///< "gold", "silver", "copper" or "fail".
        int score = 0;
        int arrows = 0;      ///< Arrows loosed.
        bool ended = false;  ///< False when the match did not end within the limit, or never began.
        std::string problem; ///< Why it did not end, when it did not.

        /// One line of JSON.
        std::string json() const;
    };

    /// Where a shot is meant to land, and what the archer knows of it.
    struct Mark {
        const engine::Node* node = nullptr; ///< The ring or part aimed at.
        engine::Vec3 position;              ///< In the world, now.
        engine::Vec3 velocity;              ///< Units a second, as seen over the last frame.
        /// Units a second squared, as seen over the last two frames: a ring that swings or turns back
        /// changes its speed within one flight.
        engine::Vec3 acceleration{0};
        double seen = 0;        ///< When `position` was seen, on the game's clock.
        engine::Vec3 offset{0}; ///< From the node's centre to the point aimed at.
        int looks = 0;          ///< How many times it has been seen since it was chosen.
    };

    Archer(engine::ScriptedHost& host, engine::Engine& runner, Options options);

    // Steps of the game

    /// Runs frames until the splash offers its PLAY button. False when it never does.
    bool boot();
    /// From the splash or the lobby, goes through the buttons into level `level` and waits until its first
    /// arrow can be drawn. A new player's PLAY opens level 1 at once; any other level is entered from the
    /// map, so it must be reachable; a match of another level that is open is left first. False when the
    /// level does not open.
    bool enterLevel(int level);
    /// Takes the match that is open, or opening, as its own, for a journey that entered the level itself: its
    /// shots and its result are then this match's.
    void joinMatch();
    /// Leaves the open match through the pause button and the quit dialog, one step a call, as a player
    /// would; true once the last step, which spends a heart, is taken.
    bool leaveMatch();
    /// Plays `level` from the splash or the lobby to its end, and comes back to the lobby. `onResult` runs
    /// the moment the match has its result, before the game moves on from it.
    Outcome playLevel(int level, const std::function<void(const Outcome&)>& onResult = {});

    // Shots

    /// Waits until an arrow can be drawn, then aims at the best mark and looses. False when no arrow can be
    /// drawn, as after the match's end.
    bool shoot();
    /// The same, at a given mark.
    bool shootAt(const Mark& mark);
    /// Draws, steers until the shot would go to `point` within `closeEnough` pixels, and looses; it returns
    /// at the release, while the arrow flies. `point` is looked at afresh after every move, so it may follow
    /// a node. False when no arrow can be drawn.
    bool shootAtPoint(const std::function<engine::Vec3()>& point, Allowance allow = Allowance::Everything,
                      float closeEnough = onMark);
    /// Draws and steers as `shootAtPoint` does, and holds the draw; gives where the finger is, or none when
    /// no arrow can be drawn.
    std::optional<engine::Vec2> drawAt(const std::function<engine::Vec3()>& point,
                                       Allowance allow = Allowance::Everything, float closeEnough = onMark);
    /// Looses the draw held at `finger`.
    void loose(engine::Vec2 finger);
    /// Holds the draw at `finger` until the moving `point` passes within `closeEnough` pixels of where the
    /// shot would go, or for `patience` seconds of game time at the most, then looses.
    void looseAsItPasses(engine::Vec2 finger, const std::function<engine::Vec3()>& point, Allowance allow,
                         float closeEnough, float patience);
    /// The best point to aim at now, on a line that spares every hostage: a still part before a moving one,
    /// then the line that scores most through the still targets of the round, each counted once by its best
    /// part on the line; on a tie the line through the higher scoring part, then the nearer. For a lone ring
    /// target that is its gold. None when there is no live target.
    std::optional<Mark> bestMark();

    // What it sees

    /// The splash shows its PLAY button.
    static bool offersPlay();
    /// The current match has a result, or the archer has given up on it (a wait ran out of game time): its
    /// outcome then tells why. The result is kept from the frame it appears in, so a match that ends while
    /// the archer draws or aims is counted, also after the game has moved on from its result.
    bool matchOver() const;
    /// The result of the last match, once `matchOver`.
    Outcome outcome() const;
    /// The shooter of the open match, once its rig is ready; null outside a match.
    static Shooter* shooter();

    // Touches

    void runFrames(int count = 1);
    /// Runs frames for this much game time.
    void runSeconds(float seconds);
    /// Runs frames until `done` or the seconds of game time run out; says whether it was done.
    bool runUntil(const std::function<bool()>& done, float seconds);
    void tap(engine::Vec2 position);
    /// Taps the centre of the active, interactable button whose node has this path, or this name, once a
    /// touch there would reach it. False when there is none.
    bool tapButton(std::string_view pathOrName);
    /// Runs a frame, and saves a picture of it as `<pictures>/<name>.png` when pictures are asked for. The
    /// frame runs either way, so that a game played with pictures is played the same.
    void picture(const std::string& name);

private:
    /// Where the shot would go now, against where it should, in screen pixels; a `still` mark is met where
    /// the ray crosses its distance.
    std::optional<engine::Vec2> aimError(const Mark& mark, bool still);
    /// Where a tracked shot along `sight` would pass `at`'s distance, bent by `wind`.
    static std::optional<engine::Vec3> straightLanding(const ShotAim& aim, engine::Vec3 sight,
                                                       engine::Vec3 wind, engine::Vec3 at);
    /// Where a tracked shot along `sight`, bent by `wind`, would cross `at`'s distance, on the curve that the
    /// game itself plans for it; where it ends, when it ends short of that.
    static std::optional<engine::Vec3> trackedCrossing(const ShotAim& aim, engine::Vec3 sight,
                                                       engine::Vec3 wind, engine::Vec3 at);
    /// Where a ballistic arrow crosses a point's distance, and how long after its start.
    struct Crossing {
        engine::Vec3 point;
        float seconds = 0;
    };
    /// The sight that the archer believes it shoots along: the aim, turned by its own error.
    engine::Vec3 believedSight(const ShotAim& aim) const;
    /// Where the wind's ray along `sight` meets something, as a ballistic arrow's end is reckoned; parts
    /// seen to move are passed over when `pastMoving`.
    std::optional<engine::Vec3> windHit(const ShotAim& aim, engine::Vec3 sight, engine::Vec3 wind,
                                        bool pastMoving);
    /// Where a ballistic arrow loosed along `sight` would be when it has come as far as `at`.
    std::optional<Crossing> arcCrossing(const ShotAim& aim, engine::Vec3 sight, engine::Vec3 wind,
                                        engine::Vec3 at, bool pastMoving);
    /// How far from the mark, in world units, an arrow loosed `later` seconds from now would strike when it
    /// is meant for `ambush`.
    std::optional<float> missBy(const Mark& mark, engine::Vec3 ambush, float later);
    /// How far ahead, in seconds, the archer reckons where a moving mark will be struck.
    float lead(const Mark& mark);
    /// Where the archer believes the mark will be struck if it looses now.
    engine::Vec3 predicted(const Mark& mark);
    /// Where the archer believes the mark will be `seconds` from now.
    static engine::Vec3 ahead(const Mark& mark, float seconds);
    /// Where the shot would go now against `point`, in screen pixels, allowing for what `allow` says.
    std::optional<engine::Vec2> pointError(engine::Vec3 point, Allowance allow);
    /// The finger down at the draw's start, and frames until the draw and the zoom are over; `watched` is
    /// looked at in each of them.
    engine::Vec2 draw(const engine::Collider* watched = nullptr);
    /// Moves the finger until `error` is within `closeEnough` pixels. Under the aiming method where the
    /// finger's offset sets how fast the aim turns, it steers by turning speed instead.
    void steer(const std::function<std::optional<engine::Vec2>()>& error, float closeEnough,
               engine::Vec2& finger);
    /// Steers an aim that settles after each move: each move is measured once the aim has come to rest.
    void steerByRest(const std::function<std::optional<engine::Vec2>()>& error, float closeEnough,
                     engine::Vec2& finger);
    /// Steers an aim that never rests while the finger is off where it went down: the finger is held off by
    /// what closes the error in a few frames, and comes back as the error goes.
    void steerByTurningSpeed(const std::function<std::optional<engine::Vec2>()>& error, float closeEnough,
                             engine::Vec2& finger);
    /// How near, in screen pixels, the aim must come to the mark before the arrow is loosed.
    float closeEnough(const Mark& mark);
    /// Sees the mark again: where it is now, and how fast it moved since it was last seen.
    void followMark(Mark& mark);
    /// The arrow's way to the mark if it were loosed now, as a line of points.
    std::vector<engine::Vec3> flightPath(const Mark& mark);
    /// Whether a moving part of another target will stand in the arrow's way to the mark when it flies,
    /// `ahead` seconds from now.
    bool inTheWay(const Mark& mark, float ahead);
    /// Holds the draw until a thrown fruit hangs at the top of its throw, or a villain stands.
    void awaitRise(Mark& mark);
    /// Holds the draw until the mark will be struck at `ambush`, or the patience runs out.
    void awaitMark(Mark& mark, engine::Vec3 ambush);
    void waitForShot();
    /// Runs one frame, the picture `name` when `pictured`.
    void frame(const std::string& name, bool pictured);
    bool waitUntilDrawable(float seconds);
    /// The match's result as the game holds it now, if it has one.
    std::optional<Outcome> resultNow() const;
    /// Keeps the match's result once it has one, and gives up on the match once its time is out.
    void watchMatch();
    /// Gives up on the match: its outcome is "not ended", for `why`.
    void giveUp(std::string why);
    void answerPopups();
    /// Plays `level` from now on: its shots are counted and its pictures named afresh.
    void follow(int level);
    /// Drags the map once towards `wanted`, when it lies beyond the levels that `items` show.
    void scrollMapTowards(int wanted, std::span<ChallengeItem* const> items);

    /// Whether a part moved since the archer last looked at it.
    bool moves(const engine::Collider& part);

    engine::ScriptedHost& host;
    engine::Engine& runner;
    Options options;
    std::mt19937_64 chance;
    /// This shot's own errors, drawn once a shot.
    engine::Vec2 angleError{0};
    float windError = 0;
    int level = 0;
    int arrowsLoosed = 0;
    /// The followed match's outcome once it has ended or been given up on.
    std::optional<Outcome> decided;
    /// When the followed match counts as never ending, on the game's clock.
    double deadline = 0;
    /// Its rig has been seen: a result from before, of the same level, is not this match's.
    bool matchSeen = false;
    std::string pictureStem;
    /// Where each target part was last seen, and when; so the archer knows which parts move.
    struct Sighting {
        engine::Vec3 position;
        engine::Vec3 velocity{0}; ///< Units a second.
        double when = 0;
        bool moving = false;
    };
    std::map<const engine::Node*, Sighting> sightings;
};

/// The name of a style as the command line gives it, or none.
std::optional<Archer::Style> archerStyle(std::string_view name);
