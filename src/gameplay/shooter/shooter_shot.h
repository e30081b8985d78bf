#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/layer.h"
#include "engine/scene/routine.h"
#include "gameplay/shooter/shoot_data.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

struct ShotTarget;
class ShotTargets;

/// What the two aim rays met.
struct ShootResult_Raycast {
    bool hited = false;         ///< Both rays met something.
    engine::Vec3 result_nowind; ///< Zero when the ray met nothing.
    engine::Vec3 result_wind;
    /// Of the collider that the later ray to meet something met.
    std::string tag;
    engine::Layer layer;
};

/// The rig at the moment of release, as the shooter sees it.
struct ShotAim {
    engine::Vec3 aimNode; ///< The crosshair's aim node, where the rays start.
    engine::Vec3 eye;     ///< The eye camera; the aim runs from it through the aim node.
    engine::Vec3 nock;    ///< The nocked arrow, where a ballistic flight starts.
    float range = 0;      ///< The bow's range.
    engine::Vec3 wind;    ///< The wind's raw force.
    int power = -1;       ///< The player's `Power` effect; -1 without one.
    bool fastPace = false;
    float bezierMinY = 0; ///< The least that a curve rises above the straight line, from the scene.
    int round = 0;
};

/// A shot worked out, before its hits are known.
struct PlannedShot {
    std::shared_ptr<ShootData> data;
    float arrowSpeedFactor = 0; ///< The arrow's speed before the player's `Power`.
};

/// The shooter's part between release and flight: the two aim rays, the destination, the shape of the path,
/// the arrow's speed and flight time, and the hit tests. A tracked shot knows all its hits before the arrow
/// flies; a ballistic one finds them as it flies. The hit tests cast into slots allocated once.
class ShooterShot {
public:
    /// The pieces that a tracked flight is scanned in; `ArrowObject::TIME_PART`.
    static constexpr int timePart = 50;
    /// The scan lets a frame pass after each of this many pieces.
    static constexpr int yieldPart = timePart / 3 + 1;
    static constexpr int preAllocCount = 30;
    // How far a curve that ends on a target rises: by bezierMaxY at bezierMaxZ beyond bezierMinZ.
    static constexpr float bezierMaxY = 4;
    static constexpr float bezierMaxZ = 150;
    static constexpr float bezierMinZ = 50;
    /// Where a curve that ends on a target bends, as a share of the way there.
    static constexpr float goldenControl = 0.618f;
    /// Arrow speed factors, in units a second: straight curves fly faster than rising ones.
    static constexpr float straightSpeed = 180, straightFastSpeed = 380;
    static constexpr float risingSpeed = 100, risingFastSpeed = 300;

    /// The two rays from `origin` along `dir`, without and with the wind, up to `range`. Triggers are
    /// passed.
    static ShootResult_Raycast roughlyGetTarget(engine::Vec3 origin, engine::Vec3 dir, engine::Vec3 wind,
                                                float range);
    /// The nearer point in z; the one without wind when they are level.
    static engine::Vec3 destination(const ShootResult_Raycast& rays);

    struct Launch {
        float angle = 0; ///< Radians above the horizontal.
        float time = 0;  ///< Seconds.
    };
    /// The flatter of the two angles that reach `X` across and `Y` up at speed `V` under gravity `G`;
    /// zero for a point out of reach.
    static Launch formulaProjectile(float X, float Y, float V, float G);
    /// The arrow's speed for a speed factor and the player's `Power` effect (-1 without one).
    static float arrowVelocity(float speedFactor, int power) { return (1 + power / 100.0f) * speedFactor; }

    /// A tracked shot up to its scan: rays with the passable targets' colliders off, the curve, the speed
    /// and the flight time.
    PlannedShot planTracked(const ShotAim& aim, ShotTargets& targets) const;
    /// A ballistic shot: its launch angle and time under the arrow's gravity. Its hits come in flight.
    PlannedShot ParabolicShoot(const ShotAim& aim) const;

    /// The scan of a tracked shot's curve, piece by piece.
    class Scan {
    public:
        /// Tests the next piece. False once the scan is over: all pieces tested, or the arrow stopped.
        bool next();
        /// The piece just tested is the one after which the loose starts.
        bool loosesHere() const { return steps == yieldPart + 1; }
        /// A frame passes after the piece just tested.
        bool waitsHere() const { return steps == yieldPart + 1 || steps == 2 * yieldPart + 1; }
        bool stopped() const { return arrowStopped; }

    private:
        friend ShooterShot;
        Scan(ShooterShot& shot, ShootData& data, const ShotTargets& targets);

        ShooterShot& shot;
        ShootData& data;
        const ShotTargets& targets;
        float fixedTime = 0;
        engine::Vec3 prevPos;
        float preTime = 0;
        int steps = 0;
        bool arrowStopped = false;
    };
    /// `data` and `targets` must outlive the scan.
    Scan scan(ShootData& data, const ShotTargets& targets) { return Scan(*this, data, targets); }

    /// What the shooter does at the turns of a tracked shot.
    struct TrackedSteps {
        /// The scan has run far enough for the bow to loose.
        std::function<void(std::shared_ptr<ShootData>)> loose;
        /// The scan is over; the shot is the round's.
        std::function<void(std::shared_ptr<ShootData>)> recorded;
        /// After the loose, when the round's targets move on at once.
        std::function<void()> resume;
        /// At the release, once the curve and the arrow's speed factor are known.
        std::function<void(const PlannedShot&)> planned;
    };
    /// A whole tracked shot, over three frames; the first step runs at the release. Run it on the shooter.
    engine::Routine Shoot(ShotAim aim, std::shared_ptr<ShotTargets> targets, TrackedSteps steps);

    /// Tests a piece of a precomputed path: only targets are met, and the ground marks the shot. Gives
    /// whether a target stopped the arrow.
    bool CheckValidCollision(ShootData& sdata, const ShotTargets& targets, engine::Vec3 curr_pos,
                             engine::Vec3 prev_pos, float time, float delta_time);
    /// Tests a frame of a ballistic flight: anything but a passable target stops the arrow, and the shot
    /// takes the material and kind of what it met. Gives whether the arrow stopped.
    bool CheckValidCollisionRealTime(ShootData& sdata, const ShotTargets& targets, engine::Vec3 curr_pos,
                                     engine::Vec3 prev_pos, float time, float delta_time);

private:
    struct Segment {
        engine::Vec3 dir;
        float length = 0;
        int hits = 0;
    };

    static engine::Vec3 controlPoint(engine::Vec3 start, engine::Vec3 dest, const ShootResult_Raycast& rays,
                                     float bezierMinY);
    /// Casts along the piece into the slots, nearest first.
    Segment cast(engine::Vec3 curr_pos, engine::Vec3 prev_pos);
    /// Lists a target that the piece meets for the first time. Gives whether it stops the arrow.
    static bool addResult(ShootData& sdata, const ShotTarget& to, const engine::RaycastHit& hit,
                          const Segment& segment, engine::Vec3 prev_pos, float time, float delta_time);

    std::array<engine::RaycastHit, preAllocCount> preAlloc;
};
