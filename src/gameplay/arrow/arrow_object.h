#pragma once

#include "engine/math/rotation.h"
#include "engine/scene/component.h"
#include "gameplay/arrow/arrow_effect_manager.h"
#include "gameplay/arrow/flight_world.h"
#include "gameplay/shooter/shoot_data.h"

#include <memory>

namespace engine {
class Animation;
class Rigidbody;
} // namespace engine
namespace QV::Protobuf {
struct ProArrowCfg;
}
class ArrowScar;
class LocalMoveCamera;
class ShadowProjector;
class TargetObject;

/// One arrow. It flies a shot, deals its hits to the targets as it reaches them, and then sticks or bounces.
/// Its node is a carrier, whose child is the arrow's model.
class ArrowObject final : public engine::Component {
public:
    /// The number of pieces that a tracked flight is cut into when it is scanned for hits.
    static constexpr int TIME_PART = 50;
    /// How an arrow is turned on its nock.
    static inline engine::Vec3 DISPLAY_ROT{0, 0, 0};
    /// The materials off which an arrow bounces: rock, metal, concrete, bomb and shield.
    static constexpr unsigned bounceMask = 0x3034;
    /// Shots that end on the ground this near fly to where they were aimed, not where the wind takes them.
    static constexpr float nearGroundZ = 200;
    /// The push that sends a bouncing arrow off, along z.
    static constexpr float wallBounceForce = 1000, targetBounceForce = 50;
    static constexpr float bombRadius = 10;
    static constexpr engine::Vec3 trackedCloseUp{-2, 2, -10};
    static constexpr engine::Vec3 ballisticCloseUp{-5, 2, -10};

    /// Finds the parts that the row names in `model`, and carries `scarNode` at the head.
    void fit(engine::Node& model, const QV::Protobuf::ProArrowCfg& row, engine::Node* scarNode);

    /// Starts the flight along the shot's curve when `track`, else along a ballistic arc at `velocity`. It
    /// ends in `world.landed`.
    void Shoot(std::shared_ptr<ShootData> data, float velocity, bool track,
               std::shared_ptr<FlightWorld> world);

    void playArrowFlight();
    /// Quivers, and stays in `final_to` by the shot's last hit.
    void PlayHitAnimation(const ShootData& data);
    /// Back to the pose it has on the nock.
    void ReadyOnAnimation();
    /// Puts an arrow that is stuck in nothing back where it was shot from, hidden.
    void ResetParent();
    void stopArrowEffect(ArrowState state);
    /// Hides a bomb that an arrow set off, with its blast's effect and sound in its place.
    static void showBlast(engine::Node& bomb);

    void keepTrans();
    void restoreTrans();

    /// In the arrow's own space; zero for an arrow without a head.
    engine::Vec3 getHeadDiffPosFromCenter() const;
    engine::Vec3 getHeadTailDiffPosFromCenter() const;
    float CurrArrowLength() const { return m_fLength; }
    /// The head's node, or the carrier when the model has none.
    engine::Node& head() const;
    bool isFlying() const { return flying; }

    engine::Ref<engine::Node> m_transHeader;
    engine::Ref<TargetObject> final_to; ///< The last target that the shot hits.
    engine::Vec3 targetPos;             ///< Where it hits that one.
    engine::Ref<ShadowProjector> shadowTarget;
    engine::Ref<ArrowEffectManager> arrowFx;
    engine::Ref<LocalMoveCamera> mCam;
    bool bRef = false; ///< It is still in use.

private:
    struct Flight {
        std::shared_ptr<ShootData> data;
        std::weak_ptr<FlightWorld> world;
        float startTime = 0;
        int hitIndex = 0;
    };

    void awake() override { bRef = true; }

    engine::Routine flyCurve(Flight flight);
    engine::Routine flyBallistic(Flight flight, float velocity);
    void moveTo(engine::Vec3 position);
    /// Replays the next hit once its time has come, at most one a frame. A hit whose target has gone is
    /// passed over. Gives whether one was replayed.
    bool replayNextHit(Flight& flight, FlightWorld& world, float time, engine::Vec3 closeUpOffset);
    void strikeShieldOrBomb(const ShootData& data, FlightWorld& world);
    void tryPhysicalCollision(EnvMaterials material, HitObjectType objType, bool hitRealTarget,
                              engine::Vec3 endPos);

    float m_fLength = 0;
    engine::Ref<engine::Node> m_parent; ///< Its parent before the flight.
    engine::Ref<engine::Node> m_transHeaderTail;
    engine::Ref<engine::Animation> m_aniShape;
    engine::Ref<engine::Node> m_objShape;
    engine::Ref<engine::Rigidbody> m_rigid;
    engine::Ref<engine::Collider> m_mcollider;
    engine::Ref<ArrowScar> scar;
    engine::RoutineHandle flightRoutine;
    bool flying = false;
    engine::Vec3 bRotation;
    engine::Vec3 bPos;
};
