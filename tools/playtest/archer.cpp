#include "tools/playtest/archer.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/boot/core.h"
#include "framework/tasks/async_task.h"
#include "gameplay/field/wind_manager.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/shooter.h"
#include "screens/map/challenge_item.h"
#include "targets/target_manager.h"
#include "targets/target_object.h"
#include "targets/terrorists/target_terrorist.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using engine::Vec2;
using engine::Vec3;

/// Where each draw starts: low on the screen, where a draw may begin, in window pixels from the bottom left.
constexpr Vec2 drawStart{270, 160};
/// A first nudge, in pixels, that tells how far the aim follows the finger.
constexpr float probe = 40;
/// The most that the finger moves in a frame, in pixels: a faster finger would meet the aim's most turn.
constexpr float fingerStep = 6;
/// The aim is at rest once it moves less than this in a frame, in screen pixels; it is measured after this
/// many frames at the most.
constexpr float settled = 0.05f;
constexpr int maxSettleFrames = 20;
constexpr int maxAimSteps = 40;
/// Close enough, in screen pixels, to loose.
constexpr float onMark = 0.75f;
/// The most that one move may correct, as a share of the measured error: the aim is damped, so a full
/// correction would overshoot.
constexpr float correction = 0.6f;
/// Moves are kept inside the window by this margin, in pixels.
constexpr float windowMargin = 4;

// A casual archer's errors
constexpr float casualAngleError = 0.25f; ///< Degrees, one standard deviation on each axis.
constexpr float casualLateness = 0.25f;   ///< Seconds late that it sees a moving target.
constexpr float casualWindError = 0.3f;   ///< The most that it misjudges the wind by, as a share.
/// Where a blind archer looses, in degrees from the mark: far to the side and into the ground.
constexpr Vec2 blindOffset{20, -6};

/// Frames between the release and the moment the round's targets stop: the tracked scan spans three.
constexpr float looseLag = 3.0f / 60;

/// How long, in game time, the game may take to answer a step before the archer gives up on it.
constexpr float screenPatience = 60;
constexpr float drawPatience = 120;

/// The window's splash button that starts the game.
constexpr std::string_view playButton = "SplashRoot/Login";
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
        // What the worker does takes real time, which the virtual clock does not wait for; waiting here
        // keeps a game played twice the same.
        if (Core::ThreadTask)
            Core::ThreadTask->WaitUntilIdle();
    }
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
    if (options.pictures.empty())
        return;
    host.drawing = true;
    runFrames(1);
    host.drawing = false;
    engine::render::savePicture(fmt::format("{}/{}{}.png", options.pictures, pictureStem, name));
}

// Screens

bool Archer::boot() {
    return runUntil([] { return findButton(playButton) != nullptr; }, screenPatience) &&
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
        if (tapButton("EnterLevelView/panel/play"))
            return false;
        // A result panel left over from the last match is closed first.
        if (tapButton("WinOrFail/panel/back") || tapButton(playButton))
            return false;
        for (ChallengeItem* item : engine::scene::findAll<ChallengeItem>()) {
            if (item->waitingToEnter())
                return false;
            if (item->level() && item->level()->ID == wanted && item->node().isActive()) {
                if (const std::optional<Vec2> point = screenCentre(item->node());
                    point && reachable(item->node(), *point))
                    tap(*point);
                return false;
            }
        }
        return false;
    };
    return runUntil(opened, screenPatience) && waitUntilDrawable(drawPatience);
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
    const QV::Data::PlayerProxy* player = profile();
    if (!player || player->shootParam().level != level)
        return false;
    // A won match keeps its medal for the lobby to show. A lost one goes back to the map with its medal
    // spent, and what is left of its result is its loss, once the match itself is gone.
    const PlayerShootParam& result = player->shootParam();
    return result.phase != ShootPhase::None || (result.winLose == WinOrLose::Lose && !shooter());
}

Archer::Outcome Archer::outcome() const {
    Outcome result{.level = level, .scene = engine::scene::activeName()};
    if (!matchOver()) {
        result.medal = "fail";
        result.problem = "the match did not end";
        return result;
    }
    const PlayerShootParam& param = profile()->shootParam();
    result.medal = param.winLose == WinOrLose::Lose ? medalName(ShootPhase::Fail) : medalName(param.phase);
    result.score = param.score;
    result.arrows = param.arrowed;
    result.ended = true;
    return result;
}

Archer::Outcome Archer::playLevel(int wanted, const std::function<void(const Outcome&)>& onResult) {
    if (!enterLevel(wanted))
        return {.level = wanted,
                .scene = engine::scene::activeName(),
                .medal = "fail",
                .problem = "the level did not open"};
    const std::string scene = engine::scene::activeName();
    const double end = host.clock() + options.matchLimit;
    while (!matchOver() && host.clock() < end) {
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

std::optional<Archer::Mark> Archer::bestMark() {
    Shooter* rig = shooter();
    TargetManager* targets = rig ? rig->targetMgr() : nullptr;
    if (!rig || !targets || !rig->mCurPlayer)
        return std::nullopt;
    std::optional<Mark> best;
    int bestScore = 0;
    for (TargetObject* target : targets->foundRealTarget(rig->mCurPlayer->curRound)) {
        if (!target->IsActivated() || !target->node().isActive())
            continue;
        if (const TargetTerrorist* person = target->terrorist();
            person && person->type == TargetTerrorist::TargetType::Hostage)
            continue;
        for (engine::Collider* collider : target->node().getAllInChildren<engine::Collider>()) {
            const int score = target->getScore(target->getScoreIndex(collider));
            if (score <= 0 || !collider->node().isActive())
                continue;
            const Vec3 at = collider->bounds().center;
            if (!best || score > bestScore || (score == bestScore && at.z < best->position.z)) {
                best = Mark{.node = &collider->node(), .position = at};
                bestScore = score;
            }
        }
    }
    return best;
}

/// Where the archer believes the mark will be when the arrow arrives.
Archer::Mark Archer::perceived(const Mark& mark) {
    Mark seen = mark;
    switch (options.style) {
    case Style::Perfect: seen.position += mark.velocity * looseLag; break;
    case Style::Casual: seen.position -= mark.velocity * (casualLateness - looseLag); break;
    case Style::Blind: break;
    }
    return seen;
}

std::optional<Vec2> Archer::aimError(const Mark& mark) {
    engine::Camera* eye = engine::Camera::main();
    Shooter* rig = shooter();
    if (!eye || !rig || !rig->m_transScopePos)
        return std::nullopt;
    const ShotAim aim = rig->aimNow();
    const Mark seen = perceived(mark);
    // The shot's ray runs from the eye through the aim node and is bent by the raw wind.
    const Vec3 wind = aim.wind * (1 + windError);
    Vec3 ray = aim.aimNode - aim.eye + wind;
    if (glm::length(ray) < 1e-5f)
        return std::nullopt;
    const float distance = glm::length(seen.position - aim.aimNode);
    // The archer's own error turns the ray it means to shoot, which is the same as turning where it aims.
    const Vec2 error = options.style == Style::Blind ? blindOffset : angleError;
    ray = turned(ray, -error, eye->node());
    const Vec3 lands = aim.aimNode + glm::normalize(ray) * distance;
    const Vec3 at = eye->worldToScreenPoint(seen.position);
    const Vec3 goes = eye->worldToScreenPoint(lands);
    return Vec2{at.x - goes.x, at.y - goes.y};
}

void Archer::followMark(Mark& mark, int frames) {
    if (!mark.node)
        return;
    const float step = static_cast<float>(frames) / 60;
    const Vec3 now = mark.node->get<engine::Collider>() ? mark.node->get<engine::Collider>()->bounds().center
                                                        : mark.node->position();
    mark.velocity = (now - mark.position) / step;
    mark.position = now;
}

void Archer::steer(Mark mark, Vec2& finger) {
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
            followMark(mark, 1);
        }
        std::optional<Vec2> last = aimError(mark);
        for (int frame = 0; frame < maxSettleFrames && last; ++frame) {
            runFrames(1);
            followMark(mark, 1);
            const std::optional<Vec2> now = aimError(mark);
            const bool still = now && glm::length(*now - *last) < settled;
            last = now;
            if (still)
                break;
        }
        return finger - from;
    };
    Vec2 move{probe, probe};
    Vec2 gain{0, 0};
    std::optional<Vec2> before = aimError(mark);
    for (int step = 0; step < maxAimSteps && before; ++step) {
        if (glm::length(*before) < onMark && gain.x != 0 && gain.y != 0)
            break;
        const Vec2 moved = moveBy(move);
        const std::optional<Vec2> after = aimError(mark);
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

bool Archer::shoot() {
    if (!waitUntilDrawable(drawPatience) || matchOver())
        return false;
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
    Vec2 finger = drawStart;
    host.fingerDown(finger);
    // The aim follows the finger only once the draw and the zoom are over.
    runUntil(
        [] {
            const Shooter* drawn = shooter();
            return !drawn || drawn->Status() == Shooter::Shoot_Status::Aiming;
        },
        drawPatience);
    runUntil(
        [] {
            const Shooter* drawn = shooter();
            return !drawn || drawn->aimStatus() == Shooter::Aiming_Status::Aim_End;
        },
        2);
    Mark mark = target;
    steer(mark, finger);
    const bool first = arrowsLoosed == 0;
    if (first)
        picture("aiming");
    host.fingerUp(finger);
    ++arrowsLoosed;
    waitForShot();
    return true;
}

void Archer::waitForShot() {
    const bool first = arrowsLoosed == 1;
    // Pictures of the first arrow: in flight, then where it landed.
    constexpr int flightFrames = 12;
    runFrames(first && !options.pictures.empty() ? flightFrames : 1);
    if (first)
        picture("flight");
    const auto settled = [&] {
        const Shooter* rig = shooter();
        return matchOver() || !rig || rig->Status() == Shooter::Shoot_Status::Idle;
    };
    runUntil(settled, drawPatience);
    if (first)
        picture("hit");
}
