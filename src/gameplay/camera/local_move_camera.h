#pragma once

#include "data/shared_enums.h"
#include "engine/scene/node.h"
#include "gameplay/camera/i_game_camera.h"

#include <map>
#include <vector>

namespace engine {
class Camera;
class Collider;
} // namespace engine
class DelayDisable;

/// The camera that rides along with the arrow. At the loose it follows the flight in one of three styles,
/// chosen at random; when the flight ends it closes in on the target that stopped the arrow, or turns to
/// where the arrow missed, plays the surface's sound and effect, and then tells the view that the shot's
/// pictures are over.
class LocalMoveCamera final : public engine::Component, public IGameCamera {
public:
    enum class status { None, Track, Focus };
    enum class TrackMethod { Invalid, FollowHalf, Follow, Look };

    /// The styles that a flight may be followed in, before the random choice.
    static std::vector<TrackMethod> candidateStyles(const ShootData& data, engine::Vec3 targetPos);

    /// Follows an arrow that has just been loosed. Only from rest.
    void OnTrackEx(const ShootData& data, engine::Node& arrowHeadTrans, const TargetManager& targetMgr);
    /// Follows an arrow from beside its path at `fVelocity`, never lower than `max_height` + 2, and never
    /// beyond `MaxDis` in z.
    void OnTrackEx(engine::Node& arrowHeadTrans, float fVelocity, float max_height, engine::Vec3 startPos,
                   engine::Vec3 destPos, engine::Vec3 destPosWind, float MaxDis);
    void OnCollision(TargetObject* target, ArrowObject& arrow, std::shared_ptr<ShootData> data,
                     TargetManager& targetMgr) override;
    void OnMiss() override {}
    /// Jumps once to a fixed view of the target point, when the flight is watched from the bow.
    void CloseUpShot(engine::Vec3 offset, const ShootData& sd);
    /// Back to rest, switched off.
    void OnReset();
    engine::Camera* curCamera() const { return m_camera; }

    void playMaterialSE(ArrowObject* arrowObj, EnvMaterials TargetMat, engine::Vec3 pos);
    void OnHitTreasure(const TargetManager& tarMgr, const ShootData& data);
    void attachToField(ArrowObject& ao);
    /// Rides along the flight's curve, set back behind it, without turning. Run it on the camera.
    engine::Routine coMoveUpdate1();

    status curStatus = status::None;
    TrackMethod trackMethod() const { return m_trackMethod; }

    // Set by the view; each is called only when set
    std::function<void()> OnCollisionTarget;
    std::function<void()> CameraTrackFinished;

private:
    void awake() override;
    void loadHitEffects();

    engine::Routine followHalf();
    engine::Routine follow();
    void look();
    engine::Routine coMoveUpdate(float max_target_offset, engine::Vec3 from, engine::Vec3 goal);
    engine::Routine coUpdateCollisionMoveTarget(std::shared_ptr<ShootData> data,
                                                engine::Ref<ArrowObject> arrow, float zLimit,
                                                engine::Ref<TargetManager> tarMgr);
    engine::Routine coUpdateMiss(std::shared_ptr<ShootData> data, engine::Ref<ArrowObject> arrowObj,
                                 EnvMaterials hit, HitObjectType objType, float maxDisTargetOffset,
                                 engine::Ref<TargetManager> tarMgr);
    /// Puts the camera at `goal`, not below the ground; past `zLimit` it only edges towards it.
    void moveWithin(engine::Vec3 goal, float zLimit);
    void lookAtArrowHead();
    engine::Quat alongFlight() const;
    float share(float elapsed) const;

    engine::Vec3 m_startPos, m_midPos, m_targetPos;
    float m_maxTrackerZ = 0; ///< The farthest z that the camera may reach.
    engine::Ref<engine::Node> m_arrowHeadTrans;
    TrackMethod m_trackMethod = TrackMethod::Invalid;
    engine::Ref<engine::Camera> m_camera;
    // The offsets of the FollowHalf style
    float m_startAddHeight = 2, m_startSide_MinRange = 4, m_startSideRange = 8, m_destAddHeight = -0.5f,
          m_destSideRange = 2;
    engine::Vec3 m_lastLookAtPos;
    engine::Vec3 m_direction; ///< From the start to the target, of unit length.
    float m_targetLength = 0; ///< The arrow's, for the close-up.
    engine::Vec3 m_windPos;   ///< Where the shot lands with the wind.
    float m_moveTime = 0;     ///< The seconds for which the flight is followed.
    float m_fGroundMaxHeight = 0;
    engine::RoutineHandle CorTrack;
    engine::Vec3 original_world_Pos;
    std::map<EnvMaterials, engine::Ref<DelayDisable>> Fx_Dic; ///< One hit effect for each surface.
};
