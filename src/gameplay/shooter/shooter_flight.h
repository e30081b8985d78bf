#pragma once

#include "engine/core/object.h"
#include "gameplay/arrow/flight_world.h"

class Shooter;

/// The match around one arrow's flight, as the shooter answers for it: the round's targets take the hits,
/// the shooter's camera follows, and the shooter's shot tests a ballistic path.
class ShooterFlight final : public FlightWorld {
public:
    explicit ShooterFlight(Shooter& shooter) : shooter(&shooter) {}

    bool replayHit(ShootData& data, ShootResult& result, int sequence) override;
    void closeUp(engine::Vec3 offset, const ShootData& data) override;
    void unFreezeTargets() override;
    bool hitTest(ShootData& data, engine::Vec3 curr_pos, engine::Vec3 prev_pos, float time) override;
    /// The bow's reach.
    float range() const override;
    void setFinalTarget() override;
    void breakShield(engine::Collider& collider) override;
    void explode(engine::Collider& bomb, engine::Vec3 pos) override;
    void landed(ArrowObject& arrow, ShootData& data) override;

    /// The shot whose flight this is, which the camera is handed at the end.
    std::shared_ptr<ShootData> shot;

private:
    engine::Ref<Shooter> shooter;
};
