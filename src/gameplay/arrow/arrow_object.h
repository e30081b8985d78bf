#pragma once

#include "engine/math/rotation.h"
#include "engine/scene/component.h"
#include "gameplay/arrow/arrow_effect_manager.h"
#include "gameplay/shooter/shoot_data.h"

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
class Shooter;
class TargetObject;

/// One arrow. It flies a shot, deals its hits to the targets as it reaches them, and then sticks or bounces.
/// Its node is a carrier, whose child is the arrow's model.
class ArrowObject final : public engine::Component {
public:
    /// The number of pieces that a tracked flight is cut into when it is scanned for hits.
    static constexpr int TIME_PART = 50;
    /// How an arrow is turned on its nock.
    static inline engine::Vec3 DISPLAY_ROT{0, 0, 0};

    /// Finds the parts that the row names in `model`, and carries `scarNode` at the head.
    void fit(engine::Node& model, const QV::Protobuf::ProArrowCfg& row, engine::Node& scarNode);

    /// Starts the flight, which ends in the camera's `OnCollision`.
    void Shoot(std::shared_ptr<ShootData> data, TargetManager& targetMgr, float velocity,
               LocalMoveCamera& camera, Shooter& shooter);

    void playArrowFlight();
    /// Stops the spin and lets the shaft quiver.
    void playImpact();
    /// Quivers, and stays in `final_to`.
    void PlayHitAnimation(const ShootData& data);
    /// Back to the pose it has on the nock.
    void ReadyOnAnimation();
    /// Puts an arrow that is stuck in nothing back where it was shot from, hidden.
    void ResetParent();
    /// Makes it part of `holder`, out of the reach of physics.
    void stickIn(engine::Node& holder);
    void stopArrowEffect(ArrowState state);

    void keepTrans();
    void restoreTrans();

    /// In the arrow's own space; zero for an arrow without a head.
    engine::Vec3 getHeadDiffPosFromCenter() const;
    engine::Vec3 getHeadTailDiffPosFromCenter() const;
    float CurrArrowLength() const { return m_fLength; }
    /// The head's node, or the carrier when the model has none.
    engine::Node& head() const;

    engine::Ref<engine::Node> m_transHeader;
    engine::Ref<TargetObject> final_to; ///< The last target that the shot hits.
    engine::Vec3 targetPos;             ///< Where it hits that one.
    engine::Ref<ShadowProjector> shadowTarget;
    engine::Ref<ArrowEffectManager> arrowFx;
    bool bRef = false; ///< It is still in use.

private:
    struct Flight;

    void awake() override { bRef = true; }

    engine::Routine flyCurve(Flight flight);
    engine::Routine flyBallistic(Flight flight);
    void moveTo(engine::Vec3 position);
    TargetObject* replayNextHit(Flight& flight, float time, engine::Vec3 closeUpOffset);
    void strikeShieldOrBomb(const Flight& flight);
    void land(const Flight& flight, engine::Vec3 endPos);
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
    engine::Ref<LocalMoveCamera> mCam;
    float arrowSpeed = 0;
    engine::Vec3 bRotation;
    engine::Vec3 bPos;
};
