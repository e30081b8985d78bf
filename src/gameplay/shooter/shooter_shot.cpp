/*
 * Turns an aim into a planned arrow path and finds what the arrow meets. Two rays, without and
 * with wind, pick a destination; the shot then becomes either a curve scanned for hits ahead of
 * the flight, or a launch angle and time under gravity whose hits are tested in flight. Both
 * record into a ShootData. The two hit tests share one array of ray hits that each cast
 * overwrites, so a test must finish reading before the next cast.
 */
#include "gameplay/shooter/shooter_shot.h"

#include "data/common_defines.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "framework/geometry/bezier.h"
#include "gameplay/magic_num.h"
#include "gameplay/shooter/shot_targets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float tinyLength = 0.00001f;
constexpr std::string_view targetTag = "target";
constexpr std::string_view groundLayer = "ground";
/// The last piece of a scan reaches this far past the curve's end.
constexpr float scanOvershoot = 0.01f;

// Gives an exact zero for a vector too short to have a direction, which is why aimRay can compare
// with zero exactly.
engine::Vec3 normalised(engine::Vec3 v) {
    const float length = glm::length(v);
    return length > tinyLength ? v / length : engine::Vec3(0);
}

/// Rays pass through triggers while it lives.
class TriggersPassed {
public:
    TriggersPassed() : saved(engine::physics::queriesHitTriggers()) {
        engine::physics::setQueriesHitTriggers(false);
    }
    ~TriggersPassed() { engine::physics::setQueriesHitTriggers(saved); }
    TriggersPassed(const TriggersPassed&) = delete;
    TriggersPassed& operator=(const TriggersPassed&) = delete;

private:
    bool saved;
};

/// Casts one aim ray; on a hit, takes its point and what it met.
bool aimRay(engine::Vec3 origin, engine::Vec3 dir, float range, engine::Vec3& point,
            ShootResult_Raycast& rays) {
    if (dir == engine::Vec3(0))
        return false;
    const std::optional<engine::RaycastHit> hit = engine::physics::raycast({origin, dir}, range);
    if (!hit || !hit->collider)
        return false;
    point = hit->point;
    rays.tag = hit->collider->node().tag();
    rays.layer = hit->collider->node().layer();
    return true;
}

bool onGround(const engine::Collider& collider) {
    return collider.node().layer().name() == groundLayer;
}

} // namespace

ShootResult_Raycast ShooterShot::roughlyGetTarget(engine::Vec3 origin, engine::Vec3 dir, engine::Vec3 wind,
                                                  float range) {
    ShootResult_Raycast rays;
    const TriggersPassed passed;
    const bool still = aimRay(origin, normalised(dir), range, rays.result_nowind, rays);
    // The wind is added to the raw eye-to-aim vector, so that its pull grows with the rig.
    const engine::Vec3 windDir = glm::length(wind) > 0 ? normalised(dir + wind) : normalised(dir);
    // Writes the same tag and layer as the first ray, so when both hit, the windy collider decides
    // the material and the path's shape; on a miss the first ray's values stay.
    const bool windy = aimRay(origin, windDir, range, rays.result_wind, rays);
    rays.hited = still && windy;
    return rays;
}

engine::Vec3 ShooterShot::destination(const ShootResult_Raycast& rays) {
    return rays.result_wind.z < rays.result_nowind.z ? rays.result_wind : rays.result_nowind;
}

ShooterShot::Launch ShooterShot::formulaProjectile(float X, float Y, float V, float G) {
    if (G == 0) {
        const float angle = std::atan(Y / X);
        // The straight line's length over the speed; the same as Y / sin(angle) / V, also for Y = 0.
        return {angle, std::hypot(X, Y) / V};
    }
    const float V2 = V * V;
    // G is signed, negative pulling down. A d below zero means that V is too low to reach the
    // point. With X = 20, Y = 0, V = 20, G = -10, V2 is 400 and d is 160000 - 40000 = 120000.
    const float d = V2 * V2 - G * (G * X * X - 2 * Y * V2);
    if (d < 0)
        return {};
    const float root = std::sqrt(d);
    // The roots are the flat and the lobbed arc. In the same example root is about 346.4, the
    // tangents 0.268 and 3.73, the angles 15 and 75 degrees, and the flat flight takes about 1.04
    // seconds.
    const float angle = std::min(std::atan((-V2 + root) / (X * G)), std::atan((-V2 - root) / (X * G)));
    return {angle, X / (std::cos(angle) * V)};
}

engine::Vec3 ShooterShot::controlPoint(engine::Vec3 start, engine::Vec3 dest, const ShootResult_Raycast& rays,
                                       float bezierMinY) {
    engine::Vec3 control = start + goldenControl * (dest - start);
    // At z = 125 the rise is (125 - 50) / 150 * 4 = 2. Below z = 50 the term is negative, so a
    // bezierMinY of zero or more wins; beyond z = 200 it keeps growing past bezierMaxY.
    control.y += std::max(bezierMinY, (rays.result_wind.z - bezierMinZ) / bezierMaxZ * bezierMaxY);
    return control;
}

PlannedShot ShooterShot::planTracked(const ShotAim& aim, ShotTargets& targets) const {
    const engine::Vec3 start = aim.aimNode;
    // Passable targets are seen by the scan, not by the rays.
    const bool interactive = targets.isInteractive(aim.round);
    // The colliders are off for the two rays only. They must be on again before the scan, or it
    // could not list these targets.
    if (interactive)
        targets.roundInteractiveCollision(aim.round, false);
    const ShootResult_Raycast rays = roughlyGetTarget(start, aim.aimNode - aim.eye, aim.wind, aim.range);
    if (interactive)
        targets.roundInteractiveCollision(aim.round, true);
    const engine::Vec3 dest = destination(rays);

    PlannedShot shot;
    engine::Vec3 control;
    if (interactive || rays.tag != targetTag) {
        control = (start + dest) * 0.5f;
        shot.arrowSpeedFactor = aim.fastPace ? straightFastSpeed : straightSpeed;
    } else {
        control = controlPoint(start, dest, rays, aim.bezierMinY);
        shot.arrowSpeedFactor = aim.fastPace ? risingFastSpeed : risingSpeed;
    }
    // Divides the straight distance, not the curve's length. A distance of 90 at factor 180 and
    // power 0 takes 0.5 seconds.
    const float endTime = glm::distance(dest, start) / arrowVelocity(shot.arrowSpeedFactor, aim.power);
    shot.data = ShootData::GetData(start, dest, rays.result_wind, control, endTime,
                                   CommonDefines::getMaterial(rays.tag),
                                   CommonDefines::getHitType(rays.layer.name()), aim.round, 0);
    return shot;
}

PlannedShot ShooterShot::ParabolicShoot(const ShotAim& aim) const {
    const ShootResult_Raycast rays =
        roughlyGetTarget(aim.aimNode, aim.aimNode - aim.eye, aim.wind, aim.range);
    const engine::Vec3 dest = destination(rays);
    PlannedShot shot;
    shot.arrowSpeedFactor = aim.fastPace ? risingFastSpeed : risingSpeed;
    // Only recorded: the arc does not bend towards it.
    const engine::Vec3 control = controlPoint(aim.aimNode, dest, rays, aim.bezierMinY);

    // The rays start at the aim node but the arrow leaves from the nock, so the launch is solved
    // from the nock to the windy point.
    const engine::Vec3 from = aim.nock;
    const engine::Vec3 to = rays.result_wind;
    const float across = glm::length(engine::Vec2(to.x - from.x, to.z - from.z));
    const Launch launch =
        formulaProjectile(across, to.y - from.y, arrowVelocity(shot.arrowSpeedFactor, aim.power),
                          MagicNum::ARROW_FLIGHT_GRAVITY);
    shot.data = ShootData::GetData(from, dest, rays.result_wind, control, launch.time,
                                   CommonDefines::getMaterial(rays.tag),
                                   CommonDefines::getHitType(rays.layer.name()), aim.round, launch.angle);
    return shot;
}

ShooterShot::Scan::Scan(ShooterShot& shot, ShootData& data, const ShotTargets& targets)
    : shot(shot), data(data), targets(targets), fixedTime(data.totalTime / timePart), prevPos(data.firePos) {}

bool ShooterShot::Scan::next() {
    if (arrowStopped || steps >= timePart)
        return false;
    const Bezier curve(data.firePos, data.controlPos, data.fireDestPos);
    const float endTime = data.totalTime;
    // The time at which this piece ends: in a 2 second flight fixedTime is 0.04, so steps = 24
    // gives 1.0, half the curve. The clamp below absorbs rounding past the end.
    const float curTime = fixedTime * static_cast<float>(steps + 1);
    engine::Vec3 p = curve.GetPointAtTime(endTime > 0 ? std::min(curTime / endTime, 1.0f) : 1.0f);
    // The curve can end right on the surface that the ray found, where a cast of exact length
    // might miss it; the overshoot carries the piece through.
    if (steps == timePart - 1)
        p += normalised(p - prevPos) * scanOvershoot;
    ++steps;
    if (shot.CheckValidCollision(data, targets, p, prevPos, preTime, fixedTime)) {
        data.hitTime = data.listResults.back().hitTime;
        arrowStopped = true;
        return false;
    }
    prevPos = p;
    preTime = curTime;
    return steps < timePart;
}

// The arguments are taken by value because the routine outlives the call: its frame must own the
// targets that the scan only refers to.
engine::Routine ShooterShot::Shoot(ShotAim aim, std::shared_ptr<ShotTargets> targets, TrackedSteps steps) {
    PlannedShot shot = planTracked(aim, *targets);
    if (steps.planned)
        steps.planned(shot);
    std::shared_ptr<ShootData> data = shot.data;
    bool loosed = false;
    Scan scanning = scan(*data, *targets);
    while (scanning.next()) {
        // yieldPart is 50 / 3 + 1 = 17, so the loose follows piece 18 and frames pass after pieces
        // 18 and 35. Data handed over here can still gain hits from later pieces.
        if (scanning.loosesHere()) {
            loosed = true;
            if (steps.loose)
                steps.loose(data);
        }
        if (scanning.waitsHere())
            co_yield engine::nextFrame;
    }
    if (steps.recorded)
        steps.recorded(data);
    // A scan that stops the arrow within its first 18 pieces never looses in the loop, so here the
    // loose comes after recorded instead of before it.
    if (!loosed && steps.loose)
        steps.loose(data);
    if (steps.resume)
        steps.resume();
}

ShooterShot::Segment ShooterShot::cast(engine::Vec3 curr_pos, engine::Vec3 prev_pos) {
    // Drops the colliders left from the previous cast; only the first segment.hits slots count
    // afterwards.
    preAlloc.fill({});
    Segment segment;
    segment.length = glm::distance(curr_pos, prev_pos);
    segment.dir = segment.length > tinyLength ? (curr_pos - prev_pos) / segment.length : engine::Vec3(0);
    if (segment.dir != engine::Vec3(0))
        segment.hits = engine::physics::raycastAll({prev_pos, segment.dir}, preAlloc, segment.length);
    return segment;
}

bool ShooterShot::addResult(ShootData& sdata, const ShotTarget& to, const engine::RaycastHit& hit,
                            const Segment& segment, engine::Vec3 prev_pos, float time, float delta_time) {
    // The length is not zero here, since cast finds no hits for a piece without direction. A hit 1
    // unit into a 4 unit piece with time 0.4 and delta_time 0.02 is timed at 0.405.
    const float along = glm::distance(hit.point, prev_pos) / segment.length;
    sdata.listResults.push_back(ShootResult::GetData(to.id, hit.normal, segment.dir, hit.point,
                                                     time + along * delta_time, to.scoreIndex, to.score,
                                                     hit.collider.get()));
    if (to.stopsArrow)
        sdata.containUnPenetrative = true;
    else
        sdata.containPenetrative = true;
    return to.stopsArrow;
}

bool ShooterShot::CheckValidCollision(ShootData& sdata, const ShotTargets& targets, engine::Vec3 curr_pos,
                                      engine::Vec3 prev_pos, float time, float delta_time) {
    const Segment segment = cast(curr_pos, prev_pos);
    bool stopped = false;
    for (int i = 0; i < segment.hits && !stopped; ++i) {
        const engine::RaycastHit& hit = preAlloc[i];
        engine::Collider* collider = hit.collider.get();
        if (!collider)
            continue;
        sdata.collider = collider;
        if (collider->node().tag() != targetTag) {
            if (onGround(*collider))
                sdata.containUnPenetrative = true;
            continue;
        }
        const std::optional<ShotTarget> to = targets.foundTarget(sdata.round, *collider);
        // A target is listed once, at its nearest hit, even if more of its colliders or later
        // pieces of the path meet it.
        if (to && !sdata.hasResultFor(to->id))
            stopped = addResult(sdata, *to, hit, segment, prev_pos, time, delta_time);
    }
    sdata.anaylise(targets);
    return stopped;
}

bool ShooterShot::CheckValidCollisionRealTime(ShootData& sdata, const ShotTargets& targets,
                                              engine::Vec3 curr_pos, engine::Vec3 prev_pos, float time,
                                              float delta_time) {
    const Segment segment = cast(curr_pos, prev_pos);
    bool stopped = false;
    for (int i = 0; i < segment.hits && !stopped; ++i) {
        const engine::RaycastHit& hit = preAlloc[i];
        engine::Collider* collider = hit.collider.get();
        if (!collider)
            continue;
        sdata.collider = collider;
        const engine::Node& node = collider->node();
        if (node.tag() == targetTag) {
            const std::optional<ShotTarget> to = targets.foundTarget(sdata.round, *collider);
            // A target's collider that is not of this round is passed, as a target already met is.
            if (!to || sdata.hasResultFor(to->id))
                continue;
            stopped = addResult(sdata, *to, hit, segment, prev_pos, time, delta_time);
        } else {
            stopped = true;
            if (onGround(*collider))
                sdata.containUnPenetrative = true;
        }
        // Reached for a newly listed target and for whatever stops the arrow, so a passable
        // target's values last only until the next such hit.
        sdata.targetMat = CommonDefines::getMaterial(node.tag());
        sdata.targetType = CommonDefines::getHitType(node.layer().name());
        // A passable target leaves the destination alone; only the stopping hit moves it to the
        // arrow's resting point.
        if (stopped)
            sdata.fireDestPos = hit.point;
    }
    sdata.anaylise(targets);
    return stopped;
}
