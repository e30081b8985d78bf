#include "tools/playtest/archer.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "framework/boot/core.h"
#include "framework/geometry/bezier.h"
#include "framework/tasks/async_task.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/field/wind_manager.h"
#include "gameplay/magic_num.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/aim_controller.h"
#include "gameplay/shooter/shoot_data.h"
#include "gameplay/shooter/shooter.h"
#include "gameplay/shooter/shooter_shot.h"
#include "gameplay/shooter/shot_targets.h"
#include "screens/map/challenge_item.h"
#include "targets/motion/physical_target.h"
#include "targets/target_manager.h"
#include "targets/target_object.h"
#include "targets/terrorists/target_terrorist.h"
#include "targets/terrorists/terrorist_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;

/// A first nudge, in pixels, that tells how far the aim follows the finger.
constexpr float probe = 40;
/// The most that the finger moves in a frame, in pixels: a faster finger would meet the aim's most turn.
constexpr float fingerStep = 6;
/// The aim is at rest once it moves less than this in a frame, in screen pixels; it is measured after this
/// many frames at the most.
constexpr float settled = 0.05f;
constexpr int maxSettleFrames = 20;
constexpr int maxAimSteps = 40;
/// Against a round's clock, how close the aim must come to its mark, as a share of the mark's radius on the
/// screen.
constexpr float clockedAim = 0.25f;
/// The most that one move may correct, as a share of the measured error: the aim is damped, so a full
/// correction would overshoot.
constexpr float correction = 0.6f;
/// Moves are kept inside the window by this margin, in pixels.
constexpr float windowMargin = 4;
/// Steering by turning speed: the first offset of the finger, in pixels; the frames that the speed is
/// measured over, that an error is closed in, and at the most; the largest offset.
constexpr float turningProbe = 10;
constexpr int rateFrames = 5, closingFrames = 8, turningFrames = 400;
constexpr float maxOffset = 200;

// A casual archer's errors
constexpr float casualAngleError = 0.25f; ///< Degrees, one standard deviation on each axis.
constexpr float casualLateness = 0.25f;   ///< Seconds late that it sees a moving target.
constexpr float casualWindError = 0.3f;   ///< The most that it misjudges the wind by, as a share.
/// Where a blind archer looses, in degrees from the mark: high into the sky, above everything that scores.
constexpr Vec2 blindOffset{0, 30};

constexpr float frameSeconds = 1.0f / 60;
/// Halvings that find where a tracked shot's curve crosses a mark's distance: far finer than a pixel.
constexpr int crossingSteps = 24;
/// Frames between the release and the moment the round's targets stop: the tracked scan spans three.
constexpr float looseLag = 3 * frameSeconds;
/// Frames between the release and the moment a ballistic arrow starts to fly: the release's own, the frame
/// before the bow's loose and its frames, and the flight's first.
constexpr float ballisticLag = (3 + MagicNum::BOW_LOOSE_FRAME) * frameSeconds;
/// How long the archer holds its draw for a moving mark to come by its point, in seconds of game time.
constexpr float ambushPatience = 12;
/// Below this speed, in units a second, a part stands still; it is judged from sightings at most this far
/// apart, in seconds.
constexpr float stillSpeed = 0.05f;
constexpr double sightingAge = 0.1;
/// The least distance from its point, in world units, at which a moving mark counts as there.
constexpr float minNear = 0.05f;
/// A thrown fruit or a villain is met only above this height, in units over the ground: the fruit drops away
/// under the ground between its throws, and a villain rises from below it.
constexpr float risenHeight = 2;
/// A thrown fruit hangs once it moves slower than this, in units a second.
constexpr float hangingSpeed = 1.5f;

/// How much wider, in world units, a moving part is reckoned to be when it may cross the line of a shot:
/// the arrow's own width and the error of its foretold place.
constexpr float inTheWayMargin = 0.15f;

/// A figure waits this far below the ground, in world units, until it pops up: it cannot be struck there.
constexpr float outOfSightBelow = TerroristController::hiddenHeight / 2;

/// The most colliders that the archer looks through along one ray.
constexpr int rayHits = 16;
/// Straight pieces that a flight's path is walked in, to see what stands in its way.
constexpr int pathPieces = 8;

/// How long, in game time, the game may take to answer a step before the archer gives up on it.
constexpr float screenPatience = 60;
constexpr float drawPatience = 120;

/// The window's splash button that starts the game.
constexpr std::string_view playButton = "SplashRoot/Login";
/// The entry popups: the one of a level that counts arrows, and the one of a level that counts lives.
constexpr std::array<std::string_view, 2> entryPopups = {"EnterLevelView", "EnterLevelViewHeart"};
/// The entry popup's lucky-arrows gift, under its panel.
constexpr std::string_view luckyGift = "gift/ad";
/// A drag of the map that brings a level not yet shown nearer: this share of the window's height, in steps
/// that a tap cannot be taken for, held at the end so that the map does not fling on.
constexpr float mapDragShare = 0.3f;
constexpr int mapDragSteps = 10;
constexpr int mapDragHoldFrames = 3;
/// The way out of a match: the HUD's pause, the quit dialog's home, and the heart's confirmation.
constexpr std::string_view pauseButton = "ShootRoot/Top/Pause";
constexpr std::string_view abandonHome = "QuitRoot/Canvas/panel/ShootQuit/home";
constexpr std::string_view abandonConfirm = "GameQuitView/panel/confirm";

const char* medalName(ShootPhase phase) {
    switch (phase) {
    case ShootPhase::Gold: return "gold";
    case ShootPhase::Silver: return "silver";
    case ShootPhase::Copper: return "copper";
    default: return "fail";
    }
}

QV::Data::PlayerProxy* profile() {
    return RuntimeProxy<QV::Data::PlayerProxy>();
}

/// The node's rectangle centre in window pixels, when it is on a canvas.
std::optional<Vec2> screenCentre(const engine::Node& node) {
    const auto* rect = node.get<engine::RectTransform>();
    const auto* canvas = node.getInParents<engine::Canvas>();
    if (!rect || !canvas)
        return std::nullopt;
    const Vec2 centre = rect->rect().center();
    return canvas->worldToScreen(node.toWorld(Vec3(centre, 0)));
}

bool isWithin(const engine::Node* node, const engine::Node& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor)
            return true;
    return false;
}

/// A touch at `point` would land on `node` first.
bool reachable(const engine::Node& node, Vec2 point) {
    const std::vector<engine::Node*> hits = engine::EventSystem::raycast(point);
    return !hits.empty() && isWithin(hits.front(), node);
}

engine::Node* findButton(std::string_view pathOrName) {
    if (engine::Node* node = engine::scene::find(pathOrName); node && node->isActive())
        return node;
    for (engine::Button* button : engine::scene::findAll<engine::Button>())
        if (button->node().name() == pathOrName && button->node().isActive())
            return &button->node();
    return nullptr;
}

/// Turns `direction` by `degrees` about the camera's up axis (x) and its right axis (y).
Vec3 turned(Vec3 direction, Vec2 degrees, const engine::Node& eye) {
    const Vec3 up = eye.up();
    const Vec3 right = eye.right();
    const float length = glm::length(direction);
    const Vec3 unit = direction / length;
    const Vec3 moved =
        unit + right * std::tan(glm::radians(degrees.x)) + up * std::tan(glm::radians(degrees.y));
    return glm::normalize(moved) * length;
}

/// Where a line through a part may pass it, as shares of its half height: the centre first.
constexpr std::array<float, 3> lineLifts{0, 0.5f, -0.5f};

/// A part of a target that scores when struck.
struct Scoring {
    const TargetObject* target;
    const engine::Collider* collider;
    int score;
    bool moving;
};

/// The line from `origin` along `direction`, beyond the origin, passes through `box`.
bool crosses(Vec3 origin, Vec3 direction, const engine::Bounds& box) {
    float near = 0;
    float far = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.center[axis] - box.extents[axis] - origin[axis];
        const float high = box.center[axis] + box.extents[axis] - origin[axis];
        if (std::abs(direction[axis]) < 1e-6f) {
            if (low > 0 || high < 0)
                return false;
            continue;
        }
        const float a = low / direction[axis];
        const float b = high / direction[axis];
        near = std::max(near, std::min(a, b));
        far = std::min(far, std::max(a, b));
    }
    return near <= far;
}

/// The segment from `origin` to `to` passes through `box`.
bool blocks(Vec3 origin, Vec3 to, const engine::Bounds& box) {
    engine::Bounds grown = box;
    grown.extents += Vec3(inTheWayMargin);
    const Vec3 direction = to - origin;
    return crosses(origin, direction, grown) &&
           glm::dot(grown.center - origin, direction) < glm::dot(direction, direction);
}

/// What a line scores: for each target that it passes through, its best part on the line.
int lineScore(Vec3 origin, Vec3 direction, std::span<const Scoring> scoring) {
    std::map<const TargetObject*, int> struck;
    for (const Scoring& part : scoring)
        if (!part.moving && crosses(origin, direction, part.collider->bounds()))
            struck[part.target] = std::max(struck[part.target], part.score);
    int total = 0;
    for (const auto& [target, score] : struck)
        total += score;
    return total;
}

/// A ballistic arrow's speed, in units a second.
float arrowSpeed(const ShotAim& aim) {
    return ShooterShot::arrowVelocity(aim.fastPace ? ShooterShot::risingFastSpeed : ShooterShot::risingSpeed,
                                      aim.power);
}

} // namespace

std::optional<Archer::Style> archerStyle(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Archer::Style>, 3> styles{{
        {"perfect", Archer::Style::Perfect},
        {"casual", Archer::Style::Casual},
        {"blind", Archer::Style::Blind},
    }};
    for (const auto& [known, style] : styles)
        if (known == name)
            return style;
    return std::nullopt;
}

std::string Archer::Outcome::json() const {
    std::string line =
        fmt::format(R"({{"level":{},"scene":"{}","medal":"{}","score":{},"arrows":{},"ended":{})", level,
                    scene, medal, score, arrows, ended ? "true" : "false");
    if (!problem.empty())
        line += fmt::format(R"(,"problem":"{}")", problem);
    return line + "}";
}

Archer::Archer(engine::ScriptedHost& host, engine::Engine& runner, Options options)
    : host(host), runner(runner), options(std::move(options)), chance(this->options.seed) {}

// Frames and touches

void Archer::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        runner.frame();
        if (options.afterFrame)
            options.afterFrame();
        // What the worker does takes real time, which the virtual clock does not wait for; waiting here
        // keeps a game played twice the same.
        if (Core::ThreadTask)
            Core::ThreadTask->WaitUntilIdle();
        watchMatch();
    }
}

void Archer::watchMatch() {
    if (decided || level == 0)
        return;
    matchSeen = matchSeen || shooter();
    if (std::optional<Outcome> result = matchSeen ? resultNow() : std::nullopt)
        decided = std::move(result);
    else if (host.clock() >= deadline)
        giveUp(fmt::format("the match did not end within {:.0f} s of game time", options.matchLimit));
}

void Archer::giveUp(std::string why) {
    if (decided)
        return;
    decided = Outcome{
        .level = level, .scene = engine::scene::activeName(), .medal = "fail", .problem = std::move(why)};
    fmt::print(stderr, "archer: level {}: {}\n", level, decided->problem);
}

void Archer::runSeconds(float seconds) {
    const double end = host.clock() + seconds;
    while (host.clock() < end)
        runFrames();
}

bool Archer::runUntil(const std::function<bool()>& done, float seconds) {
    const double end = host.clock() + seconds;
    while (!done()) {
        if (host.clock() >= end)
            return false;
        runFrames();
    }
    return true;
}

void Archer::tap(Vec2 position) {
    host.fingerDown(position);
    runFrames(1);
    host.fingerUp(position);
    runFrames(2);
}

bool Archer::tapButton(std::string_view pathOrName) {
    engine::Node* node = findButton(pathOrName);
    if (!node)
        return false;
    const auto* button = node->get<engine::Button>();
    const std::optional<Vec2> point = screenCentre(*node);
    if (!button || !button->interactable || !point || !reachable(*node, *point))
        return false;
    tap(*point);
    return true;
}

void Archer::picture(const std::string& name) {
    if (options.pictures.empty()) {
        runFrames(1);
        return;
    }
    host.drawing = true;
    runFrames(1);
    host.drawing = false;
    engine::render::savePicture(fmt::format("{}/{}{}.png", options.pictures, pictureStem, name));
}

// Screens

bool Archer::offersPlay() {
    return findButton(playButton) != nullptr;
}

bool Archer::boot() {
    return runUntil(offersPlay, screenPatience) &&
           runUntil([] { return profile() != nullptr; }, screenPatience);
}

Shooter* Archer::shooter() {
    Shooter* found = engine::scene::findFirst<Shooter>();
    return found && found->VisionOk() ? found : nullptr;
}

void Archer::answerPopups() {
    // A revive is declined: the archer plays the match that it was given.
    tapButton("GameRelifeView/panel/close");
}

void Archer::joinMatch() {
    if (const QV::Data::PlayerProxy* player = profile())
        follow(player->param().choosenFieldID);
}

void Archer::follow(int wanted) {
    level = wanted;
    arrowsLoosed = 0;
    decided.reset();
    matchSeen = false;
    // What was seen of the last match's parts is forgotten: a new part may take the place in memory of an
    // old one, and would inherit whether it moved.
    sightings.clear();
    deadline = host.clock() + options.matchLimit;
    pictureStem = fmt::format("level{:03}-", wanted);
}

bool Archer::enterLevel(int wanted) {
    follow(wanted);
    // A match of another level may be open already: the lobby sends a new player who lost the first level
    // straight back into it. The archer leaves that one as a player would, spending a heart.
    bool leaving = false;
    const auto opened = [&] {
        if (shooter()) {
            if (profile()->param().choosenFieldID == wanted)
                return true;
            leaving = leaving || leaveMatch();
            return false;
        }
        leaving = false;
        // The entry popup opens a level that it names, as a failure's offers the failed level again; the
        // archer reads the name and plays only the level it wants.
        for (const std::string_view popup : entryPopups) {
            const engine::Node* title = engine::scene::find(fmt::format("{}/panel/title", popup));
            if (!title || !title->isActive())
                continue;
            const auto* text = title->get<engine::Text>();
            const bool wantedHere = text && text->text == fmt::format("STAGE {}", wanted);
            if (tapButton(fmt::format("{}/panel/{}", popup, wantedHere ? "play" : "close")))
                return false;
            // From the first level with lucky arrows, the popup offers its gift first and shows play only
            // once the gift is taken; a player must take it to play.
            if (wantedHere && tapButton(fmt::format("{}/panel/{}", popup, luckyGift)))
                return false;
        }
        // A result panel left over from the last match is closed first.
        if (tapButton("WinOrFail/panel/back") || tapButton(playButton))
            return false;
        const std::vector<ChallengeItem*> items = engine::scene::findAll<ChallengeItem>();
        for (ChallengeItem* item : items) {
            if (item->waitingToEnter())
                return false;
            if (item->level() && item->level()->ID == wanted && item->node().isActive()) {
                if (const std::optional<Vec2> point = screenCentre(item->node());
                    point && reachable(item->node(), *point))
                    tap(*point);
                return false;
            }
        }
        // The map shows only the levels around the player's last one, with the same few cells; a level
        // farther off is brought into them by dragging the map, as a player would.
        scrollMapTowards(wanted, items);
        return false;
    };
    return runUntil(opened, screenPatience) && waitUntilDrawable(drawPatience);
}

void Archer::scrollMapTowards(int wanted, std::span<ChallengeItem* const> items) {
    // The map's ends among the shown levels, with where they stand on the screen.
    std::optional<std::pair<int, Vec2>> lowest, highest;
    for (ChallengeItem* item : items) {
        const std::optional<Vec2> point =
            item->level() && item->node().isActive() ? screenCentre(item->node()) : std::nullopt;
        if (!point)
            continue;
        const int id = item->level()->ID;
        if (!lowest || id < lowest->first)
            lowest = {id, *point};
        if (!highest || id > highest->first)
            highest = {id, *point};
    }
    if (!lowest || lowest->first == highest->first || (wanted > lowest->first && wanted < highest->first))
        return;
    // The levels beyond the low end lie on the far side of it from the high end; the finger carries the
    // map the other way, to bring them in.
    const float along = highest->second.y - lowest->second.y;
    const float towardsLower = along > 0 ? 1.0f : -1.0f;
    const Vec2 window = host.device.windowSize;
    const float pixels = window.y * mapDragShare * (wanted < lowest->first ? towardsLower : -towardsLower);
    Vec2 finger{window.x * 0.5f, window.y * 0.5f - pixels / 2};
    host.fingerDown(finger);
    runFrames(1);
    for (int step = 0; step < mapDragSteps; ++step) {
        host.fingerMove(finger += Vec2{0, pixels / mapDragSteps});
        runFrames(1);
    }
    runFrames(mapDragHoldFrames);
    host.fingerUp(finger);
    runFrames(1);
}

bool Archer::leaveMatch() {
    // The most advanced step first: each one opens the next, and the pause button must not be pressed again
    // while the match is being put away.
    if (tapButton(abandonConfirm))
        return true;
    if (!tapButton(abandonHome))
        tapButton(pauseButton);
    return false;
}

bool Archer::matchOver() const {
    return decided || resultNow();
}

std::optional<Archer::Outcome> Archer::resultNow() const {
    const QV::Data::PlayerProxy* player = profile();
    if (!player || player->shootParam().level != level)
        return std::nullopt;
    // A won match keeps its medal for the lobby to show. A lost one goes back to the map with its medal
    // spent, and what is left of its result is its loss, once the match itself is gone.
    const PlayerShootParam& param = player->shootParam();
    if (param.phase == ShootPhase::None && !(param.winLose == WinOrLose::Lose && !shooter()))
        return std::nullopt;
    return Outcome{.level = level,
                   .scene = engine::scene::activeName(),
                   .medal = param.winLose == WinOrLose::Lose ? medalName(ShootPhase::Fail)
                                                             : medalName(param.phase),
                   .score = param.score,
                   .arrows = param.arrowed,
                   .ended = true};
}

Archer::Outcome Archer::outcome() const {
    if (decided)
        return *decided;
    if (std::optional<Outcome> result = resultNow())
        return *result;
    return {.level = level,
            .scene = engine::scene::activeName(),
            .medal = "fail",
            .problem = "the match did not end"};
}

Archer::Outcome Archer::playLevel(int wanted, const std::function<void(const Outcome&)>& onResult) {
    if (!enterLevel(wanted))
        return {.level = wanted,
                .scene = engine::scene::activeName(),
                .medal = "fail",
                .problem = "the level did not open"};
    const std::string scene = engine::scene::activeName();
    while (!matchOver()) {
        answerPopups();
        if (!shoot())
            runFrames();
    }
    Outcome result = outcome();
    result.scene = scene;
    if (onResult)
        onResult(result);
    if (result.ended) {
        runSeconds(1.5f);
        picture("result");
    }
    return result;
}

// Shots

bool Archer::waitUntilDrawable(float seconds) {
    return runUntil(
        [&] {
            const Shooter* rig = shooter();
            return matchOver() || (rig && rig->Status() == Shooter::Shoot_Status::Idle && bestMark());
        },
        seconds);
}

bool Archer::moves(const engine::Collider& part) {
    const Vec3 now = part.bounds().center;
    const double clock = host.clock();
    auto [seen, first] = sightings.try_emplace(&part.node(), Sighting{.position = now, .when = clock});
    Sighting& last = seen->second;
    const double elapsed = clock - last.when;
    if (!first && elapsed > 0) {
        // An old sighting tells nothing new: the last verdict stands until the next look.
        if (elapsed <= sightingAge) {
            last.velocity = (now - last.position) / static_cast<float>(elapsed);
            last.moving = glm::length(last.velocity) > stillSpeed;
        }
        last.position = now;
        last.when = clock;
    }
    return last.moving;
}

std::optional<Archer::Mark> Archer::bestMark() {
    Shooter* rig = shooter();
    TargetManager* targets = rig ? rig->targetMgr() : nullptr;
    if (!rig || !targets || !rig->mCurPlayer)
        return std::nullopt;
    std::vector<Scoring> scoring;
    std::vector<const engine::Collider*> spared;
    for (TargetObject* target : targets->foundRealTarget(rig->mCurPlayer->curRound)) {
        if (!target->IsActivated() || !target->node().isActive())
            continue;
        const TargetTerrorist* person = target->terrorist();
        const bool hostage = person && person->type == TargetTerrorist::TargetType::Hostage;
        for (const engine::Collider* collider : target->node().getAllInChildren<engine::Collider>()) {
            if (!collider->node().isActive())
                continue;
            if (hostage)
                spared.push_back(collider);
            else if (const int score = target->getScore(target->getScoreIndex(collider)); score > 0)
                scoring.push_back({target, collider, score, moves(*collider)});
        }
    }
    // Each scoring part is tried at its centre and a little above and below it, and the line that scores
    // most wins: several targets in a line are taken by one arrow.
    const Vec3 eye = rig->aimNow().eye;
    std::optional<Mark> best;
    std::tuple<bool, int, int, float> bestValue{false, 0, 0, 0};
    for (const Scoring& candidate : scoring) {
        const engine::Bounds& box = candidate.collider->bounds();
        // A successor waits out of sight behind the shooter until the target before it dies, and a figure
        // far below the ground until it pops up.
        if (box.center.z <= eye.z || box.center.y < outOfSightBelow)
            continue;
        // A moving part is met at its centre, alone: a line through it is there only for a moment.
        for (const float lift : candidate.moving ? std::span(lineLifts).first(1) : std::span(lineLifts)) {
            const Vec3 offset(0, lift * box.extents.y, 0);
            const Vec3 direction = box.center + offset - eye;
            if (std::ranges::any_of(spared, [&](const engine::Collider* person) {
                    return crosses(eye, direction, person->bounds());
                }))
                continue;
            const int line = candidate.moving ? candidate.score : lineScore(eye, direction, scoring);
            const std::tuple value{!candidate.moving, line, candidate.score, -box.center.z};
            if (!best || value > bestValue) {
                best = Mark{
                    .node = &candidate.collider->node(), .position = box.center + offset, .offset = offset};
                bestValue = value;
            }
        }
    }
    return best;
}

float Archer::lead(const Mark& mark) {
    float seconds = looseLag;
    // Targets stop when the bow looses, unless the round lets them go on as the arrow flies: then the arrow
    // leaves after the bow's loose and flies the ballistic arc, whose time the game's own formula gives.
    if (const Shooter* rig = shooter(); rig && rig->IsResumeWhenHit && !rig->IsTrack) {
        const ShotAim aim = rig->aimNow();
        const float across = glm::length(Vec2(mark.position.x - aim.nock.x, mark.position.z - aim.nock.z));
        seconds =
            ballisticLag + ShooterShot::formulaProjectile(across, mark.position.y - aim.nock.y,
                                                          arrowSpeed(aim), MagicNum::ARROW_FLIGHT_GRAVITY)
                               .time;
    }
    switch (options.style) {
    case Style::Perfect: return seconds;
    case Style::Casual: return seconds - casualLateness;
    case Style::Blind: return 0;
    }
    return seconds;
}

Vec3 Archer::ahead(const Mark& mark, float seconds) {
    return mark.position + mark.velocity * seconds + 0.5f * mark.acceleration * seconds * seconds;
}

Vec3 Archer::predicted(const Mark& mark) {
    return ahead(mark, lead(mark));
}

std::optional<Vec2> Archer::aimError(const Mark& mark, bool still) {
    engine::Camera* eye = engine::Camera::main();
    Shooter* rig = shooter();
    if (!eye || !rig || !rig->m_transScopePos)
        return std::nullopt;
    const ShotAim aim = rig->aimNow();
    const Vec3 wind = aim.wind * (1 + windError);
    const Vec3 sight = believedSight(aim);
    // The aim is steered onto a still point: what moves there now will have left the ray by the release.
    // A ballistic arrow flies to where the ray meets something; at a mark that stands, that is where the ray
    // crosses the mark's distance. Reckoned so, the aim follows the finger smoothly even at the edge of a
    // small mark, past which the ray meets the ground far behind it. A tracked shot at a mark that stands
    // is reckoned on the curve the game plans, which bends with the wind only as far as the rays meet
    // something: past a target that lets arrows through, far behind it.
    std::optional<Vec3> lands;
    if (rig->IsTrack && still)
        lands = trackedCrossing(aim, sight, wind, mark.position);
    else if (rig->IsTrack || still)
        lands = straightLanding(aim, sight, wind, mark.position);
    else if (const std::optional<Crossing> arc = arcCrossing(aim, sight, wind, mark.position, true))
        lands = arc->point;
    if (!lands)
        return std::nullopt;
    const Vec3 at = eye->worldToScreenPoint(mark.position);
    const Vec3 goes = eye->worldToScreenPoint(*lands);
    return Vec2{at.x - goes.x, at.y - goes.y};
}

std::optional<Vec3> Archer::straightLanding(const ShotAim& aim, Vec3 sight, Vec3 wind, Vec3 at) {
    // A tracked shot's ray runs from the eye through the aim node and is bent by the raw wind.
    const Vec3 ray = sight + wind;
    if (glm::length(ray) < 1e-5f)
        return std::nullopt;
    return aim.aimNode + glm::normalize(ray) * glm::length(at - aim.aimNode);
}

std::optional<Vec3> Archer::trackedCrossing(const ShotAim& aim, Vec3 sight, Vec3 wind, Vec3 at) {
    Shooter* rig = shooter();
    TargetManager* targets = rig ? rig->targetMgr() : nullptr;
    if (!targets)
        return straightLanding(aim, sight, wind, at);
    // The game's own plan of the shot, as it would loose along `sight`: its two rays pass through the targets
    // that let arrows through, and its curve bends from the ray without wind to the end of the one with it.
    ShotAim believed = aim;
    believed.eye = aim.aimNode - sight;
    believed.wind = wind;
    RoundTargets round(*targets);
    const std::shared_ptr<ShootData> plan = ShooterShot().planTracked(believed, round).data;
    const Bezier curve(plan->firePos, plan->controlPos, plan->fireDestPos);
    // Where the curve comes as far along the sight as `at`: the depth grows along it, so halving finds it.
    const Vec3 ahead = glm::normalize(sight);
    const auto depth = [&](float share) {
        return glm::dot(curve.GetPointAtTime(share) - aim.aimNode, ahead);
    };
    const float wanted = glm::dot(at - aim.aimNode, ahead);
    if (depth(1) <= wanted)
        return curve.GetPointAtTime(1);
    float low = 0, high = 1;
    for (int step = 0; step < crossingSteps; ++step)
        (depth(0.5f * (low + high)) < wanted ? low : high) = 0.5f * (low + high);
    return curve.GetPointAtTime(0.5f * (low + high));
}

Vec3 Archer::believedSight(const ShotAim& aim) const {
    // The archer's own error turns the ray it means to shoot, which is the same as turning where it aims.
    const Vec2 error = options.style == Style::Blind ? blindOffset : angleError;
    const engine::Camera* eye = engine::Camera::main();
    return eye ? turned(aim.aimNode - aim.eye, -error, eye->node()) : aim.aimNode - aim.eye;
}

std::optional<Vec3> Archer::windHit(const ShotAim& aim, Vec3 sight, Vec3 wind, bool pastMoving) {
    // The wind is added to the raw eye-to-aim vector, and the ray passes through triggers, as the game's.
    const Vec3 ray = glm::length(wind) > 0 ? sight + wind : sight;
    if (glm::length(ray) < 1e-5f)
        return std::nullopt;
    const bool triggers = engine::physics::queriesHitTriggers();
    engine::physics::setQueriesHitTriggers(false);
    std::array<engine::RaycastHit, rayHits> hits;
    const int count = engine::physics::raycastAll({aim.aimNode, glm::normalize(ray)}, hits, aim.range);
    engine::physics::setQueriesHitTriggers(triggers);
    for (const engine::RaycastHit& hit : std::span(hits).first(static_cast<std::size_t>(count))) {
        if (!hit.collider)
            continue;
        // Each look refreshes what is known of the part: one seen moving as it popped up may stand now.
        if (pastMoving && moves(*hit.collider))
            continue;
        return hit.point;
    }
    return std::nullopt;
}

std::optional<Archer::Crossing> Archer::arcCrossing(const ShotAim& aim, Vec3 sight, Vec3 wind, Vec3 at,
                                                    bool pastMoving) {
    // A ballistic arrow leaves the nock on the flatter arc that reaches where the wind's ray meets
    // something, and meets what stands in its way.
    const std::optional<Vec3> to = windHit(aim, sight, wind, pastMoving);
    if (!to) {
        const std::optional<Vec3> straight = straightLanding(aim, sight, wind, at);
        return straight ? std::optional(Crossing{*straight, 0}) : std::nullopt;
    }
    const Vec2 across(to->x - aim.nock.x, to->z - aim.nock.z);
    if (glm::length(across) < 1e-3f)
        return std::nullopt;
    const ShooterShot::Launch launch = ShooterShot::formulaProjectile(
        glm::length(across), to->y - aim.nock.y, arrowSpeed(aim), MagicNum::ARROW_FLIGHT_GRAVITY);
    if (launch.time <= 0)
        return std::nullopt;
    const Vec2 heading = glm::normalize(across);
    const float reach = std::max(0.0f, glm::dot(Vec2(at.x - aim.nock.x, at.z - aim.nock.z), heading));
    const float seconds = reach / (arrowSpeed(aim) * std::cos(launch.angle));
    const float rise =
        reach * std::tan(launch.angle) + 0.5f * MagicNum::ARROW_FLIGHT_GRAVITY * seconds * seconds;
    return Crossing{aim.nock + Vec3(heading.x * reach, rise, heading.y * reach), seconds};
}

std::optional<float> Archer::missBy(const Mark& mark, Vec3 ambush, float later) {
    const Shooter* rig = shooter();
    if (!rig)
        return std::nullopt;
    // The targets stop a few frames after the loose: so soon that a change of speed, which one frame's
    // look gives mostly as noise, counts for nothing.
    if (rig->IsTrack || !rig->IsResumeWhenHit)
        return glm::length(mark.position + mark.velocity * (lead(mark) + later) - ambush);
    // The mark moves on while the arrow flies its arc, which ends where the ray meets something now: a
    // target that moves may stand on the ray or have left it.
    const ShotAim aim = rig->aimNow();
    const std::optional<Crossing> arc =
        arcCrossing(aim, believedSight(aim), aim.wind * (1 + windError), ambush, false);
    if (!arc)
        return std::nullopt;
    const float late = options.style == Style::Casual ? -casualLateness : 0;
    const Vec3 then = ahead(mark, ballisticLag + arc->seconds + later + late);
    return glm::length(then - arc->point);
}

void Archer::followMark(Mark& mark) {
    if (!mark.node)
        return;
    const auto* collider = mark.node->get<engine::Collider>();
    const Vec3 now = (collider ? collider->bounds().center : mark.node->position()) + mark.offset;
    const float step = static_cast<float>(host.clock() - mark.seen);
    const Vec3 velocity = step > 0 ? (now - mark.position) / step : Vec3(0);
    // The first look gives no speed, the second no change of speed.
    mark.acceleration = step > 0 && mark.looks >= 2 ? (velocity - mark.velocity) / step : Vec3(0);
    mark.velocity = velocity;
    ++mark.looks;
    mark.position = now;
    mark.seen = host.clock();
}

std::vector<Vec3> Archer::flightPath(const Mark& mark) {
    std::vector<Vec3> path;
    const Shooter* rig = shooter();
    if (!rig)
        return path;
    const ShotAim aim = rig->aimNow();
    const Vec3 to = mark.position;
    // A tracked shot flies a curve from the aim node that rises towards a target, or the straight line; both
    // are walked. A ballistic arrow's arc from the nock is close enough to the line from the eye.
    Vec3 control = aim.aimNode + ShooterShot::goldenControl * (to - aim.aimNode);
    control.y += std::max(aim.bezierMinY, (to.z - ShooterShot::bezierMinZ) / ShooterShot::bezierMaxZ *
                                              ShooterShot::bezierMaxY);
    const Bezier curve(aim.aimNode, control, to);
    for (int piece = 0; piece <= pathPieces; ++piece) {
        const float share = static_cast<float>(piece) / pathPieces;
        path.push_back(rig->IsTrack ? curve.GetPointAtTime(share) : glm::mix(aim.eye, to, share));
    }
    if (rig->IsTrack)
        for (int piece = pathPieces; piece >= 0; --piece)
            path.push_back(glm::mix(aim.aimNode, to, static_cast<float>(piece) / pathPieces));
    return path;
}

bool Archer::inTheWay(const Mark& mark, float ahead) {
    Shooter* rig = shooter();
    TargetManager* targets = rig ? rig->targetMgr() : nullptr;
    if (!targets || !rig->mCurPlayer)
        return false;
    const std::vector<Vec3> path = flightPath(mark);
    const TargetObject* aimedAt = mark.node ? mark.node->getInParents<TargetObject>() : nullptr;
    for (TargetObject* target : targets->foundRealTarget(rig->mCurPlayer->curRound)) {
        if (target == aimedAt || !target->IsActivated() || !target->node().isActive())
            continue;
        for (const engine::Collider* collider : target->node().getAllInChildren<engine::Collider>()) {
            if (!collider->node().isActive() || !moves(*collider))
                continue;
            engine::Bounds then = collider->bounds();
            then.center += sightings[&collider->node()].velocity * ahead;
            for (std::size_t piece = 1; piece < path.size(); ++piece)
                if (blocks(path[piece - 1], path[piece], then))
                    return true;
        }
    }
    return false;
}

void Archer::awaitMark(Mark& mark, Vec3 ambush) {
    // A blind archer looses wide whenever it is ready.
    if (!mark.node || options.style == Style::Blind)
        return;
    const auto* collider = mark.node->get<engine::Collider>();
    const Vec3 size = collider ? collider->bounds().size() : Vec3(0);
    // Near enough: a quarter of the mark's width, so that the arrow lands well inside it.
    const float near = std::max(minNear, 0.25f * std::min(size.x, size.y));
    const double end = host.clock() + ambushPatience;
    // The other targets are seen once before the first frame, so that what moves is known at once.
    inTheWay(mark, 0);
    runFrames(1);
    followMark(mark);
    while (host.clock() < end && mark.node->isActive() && !matchOver()) {
        // How far the arrow would pass from the mark if loosed after one more frame, the aim's last, and
        // after two.
        const std::optional<float> now = missBy(mark, ambush, frameSeconds);
        const std::optional<float> next = missBy(mark, ambush, 2 * frameSeconds);
        // Loosed at the closest frame: the mark is about to pass the point, or stands on it. A mark that
        // stands can wait as well until no target that moves will cross the arrow's way; a moving one is
        // there only for a moment.
        const bool still = glm::length(mark.velocity) <= stillSpeed;
        // A fast mark comes by in steps of a frame's travel, which the arrow can only meet at a frame.
        const float reach = near + glm::length(mark.velocity) * frameSeconds;
        if (now && next && *now <= reach && *next >= *now &&
            !(still && inTheWay(mark, lead(mark) + frameSeconds)))
            return;
        runFrames(1);
        followMark(mark);
    }
}

void Archer::awaitRise(Mark& mark) {
    if (!mark.node || options.style == Style::Blind)
        return;
    // A thrown fruit flies up, hangs a while in slow motion and then flies off: it is met as it hangs. A
    // villain rises from below and then stands.
    const bool thrown = mark.node->getInParents<PhysicalTarget>() != nullptr;
    const TargetObject* owner = mark.node->getInParents<TargetObject>();
    if (!thrown && !(owner && owner->terrorist()))
        return;
    const auto ready = [&] {
        const bool steady = glm::length(mark.velocity) <= (thrown ? hangingSpeed : stillSpeed);
        return !mark.node->isActive() || matchOver() || (mark.position.y >= risenHeight && steady);
    };
    // Each look is a frame after the last, so that it gives a speed.
    const double end = host.clock() + ambushPatience;
    do {
        runFrames(1);
        followMark(mark);
    } while (!ready() && host.clock() < end);
}

void Archer::steer(const std::function<std::optional<Vec2>()>& error, float closeEnough, Vec2& finger) {
    if (AimController::AimMethod == AimController::AimMethods::New)
        steerByTurningSpeed(error, closeEnough, finger);
    else
        steerByRest(error, closeEnough, finger);
}

void Archer::steerByRest(const std::function<std::optional<Vec2>()>& error, float closeEnough, Vec2& finger) {
    const Vec2 window = host.device.windowSize;
    // The aim turns by how far the finger moves in each frame, up to a most, and drifts on a little after it
    // stops; so a move is spread over frames, and measured once the aim has come to rest.
    const auto moveBy = [&](Vec2 by) {
        const Vec2 to = glm::clamp(finger + by, Vec2(windowMargin), window - windowMargin);
        const int frames = std::max(1, static_cast<int>(std::ceil(glm::length(to - finger) / fingerStep)));
        const Vec2 from = finger;
        for (int frame = 1; frame <= frames; ++frame) {
            finger = from + (to - from) * (static_cast<float>(frame) / frames);
            host.fingerMove(finger);
            runFrames(1);
        }
        std::optional<Vec2> last = error();
        for (int frame = 0; frame < maxSettleFrames && last; ++frame) {
            runFrames(1);
            const std::optional<Vec2> now = error();
            const bool resting = now && glm::length(*now - *last) < settled;
            last = now;
            if (resting)
                break;
        }
        return finger - from;
    };
    Vec2 move{probe, probe};
    Vec2 gain{0, 0};
    std::optional<Vec2> before = error();
    for (int step = 0; step < maxAimSteps && before && !matchOver(); ++step) {
        if (glm::length(*before) < closeEnough && gain.x != 0 && gain.y != 0)
            break;
        const Vec2 moved = moveBy(move);
        const std::optional<Vec2> after = error();
        if (!after)
            break;
        for (int axis = 0; axis < 2; ++axis) {
            const float change = (*after)[axis] - (*before)[axis];
            if (std::abs(change) > 0.25f && std::abs(moved[axis]) > 0.5f)
                gain[axis] = moved[axis] / change;
            // Until the aim is seen to follow an axis, that axis is probed again, the other way at an edge.
            if (gain[axis] == 0)
                move[axis] = finger[axis] + probe > window[axis] - windowMargin ? -probe : probe;
            else
                move[axis] = -(*after)[axis] * gain[axis] * correction;
        }
        before = after;
    }
}

void Archer::steerByTurningSpeed(const std::function<std::optional<Vec2>()>& error, float closeEnough,
                                 Vec2& finger) {
    const Vec2 down = finger;
    const std::optional<Vec2> start = error();
    Vec2 offset{turningProbe, turningProbe};
    host.fingerMove(down + offset);
    runFrames(1);
    const std::optional<Vec2> turning = error();
    runFrames(rateFrames);
    const std::optional<Vec2> turned = error();
    finger = down + offset;
    if (!start || !turning || !turned)
        return;
    // Screen pixels a frame, for each pixel of offset.
    const Vec2 gain = (*turned - *turning) / static_cast<float>(rateFrames) / offset;
    for (int frame = 0; frame < turningFrames; ++frame) {
        const std::optional<Vec2> now = error();
        if (!now || matchOver() || (glm::length(*now) < closeEnough && glm::length(offset) < 1))
            break;
        for (int axis = 0; axis < 2; ++axis)
            offset[axis] =
                std::abs(gain[axis]) > 1e-4f
                    ? std::clamp(-(*now)[axis] / (gain[axis] * closingFrames), -maxOffset, maxOffset)
                    : 0.f;
        finger = down + offset;
        host.fingerMove(finger);
        runFrames(1);
    }
}

float Archer::closeEnough(const Mark& mark) {
    // Against the round's clock the aim is close enough once it is well inside the part: a finer aim costs
    // seconds that the clock does not give.
    const Shooter* rig = shooter();
    const engine::Camera* eye = engine::Camera::main();
    const auto* collider = mark.node ? mark.node->get<engine::Collider>() : nullptr;
    if (!rig || !eye || !collider || !rig->mCurPlayer ||
        rig->mCurPlayer->ConstraintType != Enum_ConstraintType::TimeRound)
        return onMark;
    const engine::Bounds& box = collider->bounds();
    const float radius = std::min(box.extents.x, box.extents.y);
    const Vec3 centre = eye->worldToScreenPoint(mark.position);
    const Vec3 edge = eye->worldToScreenPoint(mark.position + eye->node().right() * radius);
    return std::max(onMark, clockedAim * glm::length(Vec2(edge - centre)));
}

bool Archer::shoot() {
    if (!waitUntilDrawable(drawPatience)) {
        if (shooter())
            giveUp(
                fmt::format("no target to shoot came into view within {:.0f} s of game time", drawPatience));
        return false;
    }
    if (matchOver())
        return false;
    // Two looks a frame apart tell what moves.
    bestMark();
    runFrames(1);
    const std::optional<Mark> mark = bestMark();
    return mark && shootAt(*mark);
}

bool Archer::shootAt(const Mark& target) {
    Shooter* rig = shooter();
    if (!rig || rig->Status() != Shooter::Shoot_Status::Idle)
        return false;
    if (options.style == Style::Casual) {
        std::normal_distribution<float> aimSpread(0, casualAngleError);
        std::uniform_real_distribution<float> windSpread(-casualWindError, casualWindError);
        angleError = {aimSpread(chance), aimSpread(chance)};
        windError = windSpread(chance);
    }
    // The mark is watched through the draw, so that whether it moves is known afresh at its end: a figure
    // seen moving as it popped up stands by then.
    // Only a villain is watched: it rises from below as it pops up and then stands, where a ring that moves
    // is reckoned from its flight across the looks before the draw.
    const TargetObject* owner = target.node ? target.node->getInParents<TargetObject>() : nullptr;
    const auto* part = owner && owner->terrorist() ? target.node->get<engine::Collider>() : nullptr;
    Vec2 finger = draw(part);
    // The aim is steered onto where the mark stands when the draw is over, a still point; a moving mark is
    // then awaited there, and the arrow loosed as it comes by.
    Mark mark = target;
    mark.seen = host.clock();
    followMark(mark);
    // A mark that is no collider of its own is judged by what was seen of it before the draw.
    const auto seen = sightings.find(mark.node);
    bool still = part ? !moves(*part) : seen == sightings.end() || !seen->second.moving;
    if (!still) {
        awaitRise(mark);
        if (part)
            still = !moves(*part);
    }
    const Vec3 ambush = mark.position;
    const Mark point{.position = ambush};
    steer([&] { return aimError(point, still); }, closeEnough(mark), finger);
    awaitMark(mark, ambush);
    // The last frame of the aim, with the crosshair on its mark, is the first arrow's picture.
    frame("aiming", arrowsLoosed == 0);
    host.fingerUp(finger);
    ++arrowsLoosed;
    waitForShot();
    return true;
}

Vec2 Archer::draw(const engine::Collider* watched) {
    host.fingerDown(drawStart);
    const auto look = [&] {
        if (watched)
            moves(*watched);
    };
    // The aim follows the finger only once the draw and the zoom are over.
    const auto drawn = [&] {
        look();
        const Shooter* drawing = shooter();
        return !drawing || drawing->Status() == Shooter::Shoot_Status::Aiming;
    };
    // The view from the line, in the draw's first frame before the zoom has moved it, at the second draw: the
    // loading panel may still be fading out at the first. That frame is one the draw waits for anyway, so a
    // run with pictures keeps the step of moving marks.
    if (!drawn())
        frame("line", arrowsLoosed == 1);
    runUntil(drawn, drawPatience);
    runUntil(
        [&] {
            look();
            const Shooter* drawn = shooter();
            return !drawn || drawn->aimStatus() == Shooter::Aiming_Status::Aim_End;
        },
        2);
    return drawStart;
}

std::optional<Vec2> Archer::pointError(Vec3 point, Allowance allow) {
    if (allow == Allowance::Everything)
        return aimError(Mark{.position = point}, true);
    // The crosshair shows the line from the eye through the aim node.
    engine::Camera* eye = engine::Camera::main();
    const Shooter* rig = shooter();
    if (!eye || !rig || !rig->m_transScopePos)
        return std::nullopt;
    const ShotAim aim = rig->aimNow();
    const std::optional<Vec3> sighted = straightLanding(aim, aim.aimNode - aim.eye, Vec3(0), point);
    if (!sighted)
        return std::nullopt;
    const Vec3 at = eye->worldToScreenPoint(point);
    const Vec3 goes = eye->worldToScreenPoint(*sighted);
    return Vec2{at.x - goes.x, at.y - goes.y};
}

std::optional<Vec2> Archer::drawAt(const std::function<Vec3()>& point, Allowance allow, float closeEnough) {
    const Shooter* rig = shooter();
    if (!rig || rig->Status() != Shooter::Shoot_Status::Idle)
        return std::nullopt;
    Vec2 finger = draw();
    steer([&] { return pointError(point(), allow); }, closeEnough, finger);
    return finger;
}

bool Archer::shootAtPoint(const std::function<Vec3()>& point, Allowance allow, float closeEnough) {
    const std::optional<Vec2> finger = drawAt(point, allow, closeEnough);
    if (!finger)
        return false;
    loose(*finger);
    return true;
}

void Archer::loose(Vec2 finger) {
    host.fingerUp(finger);
    ++arrowsLoosed;
}

void Archer::looseAsItPasses(Vec2 finger, const std::function<Vec3()>& point, Allowance allow,
                             float closeEnough, float patience) {
    runUntil(
        [&] {
            const std::optional<Vec2> error = pointError(point(), allow);
            return !error || glm::length(*error) < closeEnough;
        },
        patience);
    loose(finger);
}

void Archer::waitForShot() {
    // Pictures of the first arrow: in flight, then where it landed while the arrow's camera still shows it.
    // The frames are the same without pictures, so that pictures change nothing.
    if (arrowsLoosed == 1) {
        constexpr int flightFrames = 12;
        runFrames(flightFrames);
        picture("flight");
        const auto flying = [] {
            return std::ranges::any_of(engine::scene::findAll<ArrowObject>(),
                                       [](const ArrowObject* arrow) { return arrow->isFlying(); });
        };
        runUntil(flying, drawPatience);
        runUntil([&] { return !flying(); }, drawPatience);
        picture("hit");
    }
    const auto settled = [&] {
        const Shooter* rig = shooter();
        return matchOver() || !rig || rig->Status() == Shooter::Shoot_Status::Idle;
    };
    runUntil(settled, drawPatience);
}

void Archer::frame(const std::string& name, bool pictured) {
    if (pictured)
        picture(name);
    else
        runFrames(1);
}
