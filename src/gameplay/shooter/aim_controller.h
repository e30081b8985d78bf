#pragma once

#include "data/messages/match_record.h"
#include "data/shared_enums.h"
#include "data/tables/json_rows.h"
#include "engine/math/curve.h"
#include "engine/scene/node.h"

#include <functional>
#include <limits>
#include <vector>

namespace engine {
class Camera;
}
class PlayerInfo;
class TargetObject;

/// The result of the search for the target nearest to the aim. One record is kept and reused.
struct TargetPlan_Projection {
    /// From the target's centre to where the aim line crosses the target's upright plane, in world units.
    float min_distance = std::numeric_limits<float>::max();
    engine::Ref<TargetObject> nearTarObj;
};

/// Turns the finger's drag into the turn of the aim while the bow is drawn. It turns the bow arm and the
/// crosshair, and past their limits the shooter's body with the eye; it damps the aim while the bow is still
/// being pulled, tells the shooter how near the aim is to a target, notices when the aim is on a head, and
/// hands the recorder an aim sample every physics step. It aims only between `BeginTouch` and `EndTouch`.
///
/// Angles are degrees; `velocity` is degrees a frame.
class AimController final : public engine::Component {
public:
    using AimMethods = QV::Data::AimConfigData::AimMethods;

    enum class State { BEGIN_TOUCH, END_TOUCH };
    enum class AimState { On_Head, No_Head };
    /// The bow is being drawn and the aim is damped, or it is drawn and the aim is free.
    enum class AimParamState { BEGIN_AIM, FREE_AIM };

    /// Below this an angle counts as none.
    static constexpr float Approximate = 0.0005f;

    /// The aiming method of the match; the view sets it when a field loads.
    static inline AimMethods AimMethod = AimMethods::Original;

    void describe(engine::Fields& fields) override;

    /// The aim's own limits: beyond them the body turns.
    void Init(float min_x_rot, float max_x_rot, float min_y_rot, float max_y_rot);
    void BeginTouch();
    void EndTouch();
    /// The draw begins: the aim is damped by `curve`.
    void OnPull();
    /// The draw is complete: the aim is free.
    void OnAim();
    /// Puts the aim and the body back.
    void OnReset();

    /// The target nearest to the aim line among the round's live ones. Unchanged without targets to ask, when
    /// `cal` is false, or when no target is crossed.
    const TargetPlan_Projection& findMiniProjection(bool cal);
    /// The aim line meets a head of one of the round's live targets.
    bool hitTargetHead() const;
    /// Turns the body with what the aim has passed beyond its own limits, and keeps both within theirs.
    void CheckRotRange(Hand handLike);
    /// One aim step of each method. `skipProj` takes the frame for the target search instead of the head
    /// test.
    void UpdateTouch(bool skipProj);
    void UpdateTouch_New(bool skipProj);
    void UpdateTouch_Qdx(bool skipProj);
    void recordSample();
    /// Puts the aim and the body where a recorded sample had them: `aim` is the aim's pitch and yaw, `body`
    /// the body's from `MagicNum::ShooterInitAngle`, as `Sample` hands them out. A watched match steers by
    /// this in place of the finger; nothing is recorded.
    void followSample(ProVec2 aim, ProVec2 body);

    /// Turns the aim up or down to `angel_x` over `dur` seconds.
    void OnFingerCover(float angel_x, float angel_y, float dur);
    /// The turn that would bring the aim onto the centre of the projection's target.
    engine::Vec3 autoAiming(const TargetPlan_Projection& proj) const;
    static bool isApproximateZero(float arg) { return std::abs(arg) < Approximate; }

    // Set by the shooter when the rig is ready
    engine::Ref<engine::Node> eye;
    engine::Ref<engine::Node> scope; ///< The crosshair's aim node.
    /// The live targets of the round that can be scored on; the shooter asks its target manager.
    std::function<std::vector<TargetObject*>()> roundTargets;
    PlayerInfo* curPlayer = nullptr;
    std::function<Hand()> curHandLike;

    // Set by the shooter and the view
    /// The ratio of the aim's distance from the nearest target to the target's radius, and the touch.
    std::function<void(float ratio, engine::Vec3 touch)> OnDetect;
    std::function<void(bool onHead)> OnHeadShot;
    /// The recorder's aim sample: the aim's pitch and yaw, and the body's.
    std::function<void(TouchStatus, ProVec2, ProVec2)> Sample;

    engine::Vec3 velocity;
    engine::Vec3 axisRevVelocity{1, 1, 1}; ///< A gain for each axis.
    State m_state = State::END_TOUCH;
    AimState Hit_Satus = AimState::No_Head;
    AimParamState maParam = AimParamState::FREE_AIM;
    engine::Vec3 lastRotation; ///< The aim's local Euler angles, as worked out.
    /// The body's pitch, yaw and roll from `MagicNum::ShooterInitAngle`, as the recorder takes them.
    engine::Vec3 forRecord;
    bool recordReady = false; ///< An aim step has been made since the drag began.
    bool bSwitch = false;     ///< Alternates every aim frame.

    // Tuning, from the aiming table's row 1 when the component starts
    float xRotValue = 1, yRotValue = 1; ///< The gains of a drag, for pitch and yaw.
    float m_touchTimeMul = 0.8f;
    float m_fFatigueCheckTime = 1, m_fFatigueRevMin = 0.7f, m_fFatigueRevMax = 1.2f; ///< Kept, unused.
    float Resistance_Time = 0.3f; ///< Seconds in which the aim's motion dies away.
    float Max_Acceleration = 1, Max_Velocity = 2;
    std::int16_t Touch_Simu_Mode = 0; ///< Kept, unused.
    float Qdx_Factor = 0;             ///< Kept, unused.
    bool OnHeadTip = false;
    float BeginDrawMoveFactor_X = 1, BeginDrawMoveFactor_Y = 1;
    engine::Vec2 m_ClampAngleX{-10, 10}; ///< The body's limits, from `ShooterInitAngle`.
    engine::Vec2 m_ClampAngleY{-20, 20};

private:
    void start() override;
    void update() override;
    void fixedUpdate() override;

    void readConfig(const QV::Data::AimConfigData& row);
    /// The search and the head test share the frames of every method.
    void detectTargets(bool skipProj);
    void turnAim(Hand hand);
    /// Sets the body's pitch and yaw from `ShooterInitAngle`; the eye turns with it.
    void turnBody(float pitch, float yaw);
    std::vector<TargetObject*> liveTargets() const;

    // From the scene or template
    engine::Ref<engine::Node> m_aimTrans;    ///< The bow arm and crosshair, turned by the aim.
    engine::Ref<engine::Node> m_parentTrans; ///< The shooter's body.
    engine::Ref<engine::Camera> m_3dCamera;  ///< The eye, which the Quendix method turns.
    engine::Curve curve;                     ///< The draw damping over seconds since the draw began.

    float m_min_x_rot_value = -10, m_max_x_rot_value = 10, m_min_y_rot_value = -10, m_max_y_rot_value = 10;
    engine::Vec2 touchStartPoz;
    bool isTouchDragStart = false;
    float bein_aim_time = 0; ///< When the draw began, in game time.
    TargetPlan_Projection _projRound;
    engine::Vec3 mCameraRotation, mArmRotation;
    float mSmoothTime = 0.3f;
};
