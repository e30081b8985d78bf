#pragma once

#include "engine/math/vector.h"

namespace engine {
class Collider;
}
class ArrowObject;
struct ShootData;
struct ShootResult;

/// What an arrow's flight does to the match around it: the targets that it reaches, the camera that follows
/// it and the shooter that tests its path. The shooter answers for a real match; the arrow holds it weakly
/// and ends its flight when it has gone.
class FlightWorld {
public:
    virtual ~FlightWorld() = default;

    /// Plays one hit on its target (`TargetObject::OnCollider`). False when the round has no such target.
    virtual bool replayHit(ShootData& data, ShootResult& result, int sequence) = 0;
    /// The camera cuts to a close-up of the hit (`LocalMoveCamera::CloseUpShot`).
    virtual void closeUp(engine::Vec3 offset, const ShootData& data) = 0;
    /// Whatever the final target threw is let go from its slow-motion hang.
    virtual void unFreezeTargets() = 0;
    /// Tests a frame of a ballistic flight (`Shooter::CheckValidCollisionRealTime`). True stops the arrow.
    virtual bool hitTest(ShootData& data, engine::Vec3 curr_pos, engine::Vec3 prev_pos, float time) = 0;
    /// How far from its start a ballistic arrow may fly before it counts as a miss.
    virtual float range() const = 0;
    /// The target of the shot's last hit becomes the arrow's final target (`Shooter::SetFinalTarget`).
    virtual void setFinalTarget() = 0;
    /// The shield whose collider the arrow met breaks.
    virtual void breakShield(engine::Collider& collider) = 0;
    /// The bomb whose collider the arrow met goes off at `pos`: `ArrowObject::showBlast` on it, and every
    /// live villain and hostage within `ArrowObject::bombRadius` is hit by the blast.
    virtual void explode(engine::Collider& bomb, engine::Vec3 pos) = 0;
    /// The flight is over; the camera takes the arrow from here (`LocalMoveCamera::OnCollision`).
    virtual void landed(ArrowObject& arrow, ShootData& data) = 0;
};
