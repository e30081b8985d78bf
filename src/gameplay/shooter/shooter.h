#pragma once

#include "data/messages/match_record.h"
#include "data/messages/table_rows.h"
#include "data/shared_enums.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "framework/input/drag_processor.h"
#include "framework/quality/equip_type.h"
#include "framework/sound/sound_enum.h"
#include "gameplay/equipment/bow_anim.h"
#include "gameplay/shooter/shoot_res_status.h"
#include "gameplay/shooter/shooter_shot.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Animation;
class Camera;
} // namespace engine
class AimController;
class ArrowEffectManager;
class ArrowObject;
class ArrowManager;
class Bow;
class CrosshairObject;
class DelayDisable;
class EquipPrefabLoader;
class FieldManager;
class FingerDetect;
class InputManager;
class LocalMoveCamera;
class PlayerInfo;
class ShootMediator;
class ShooterFlight;
class SoundManager;
class TargetManager;
class TreasureManager;
struct ShootData;
namespace QV::Data {
class PlayerProxy;
}

/// The player's rig in the shooting scene, and the life of one shot: a touch draws the bow and the eye zooms
/// in, aiming begins when the draw has ended, the finger aims through the `AimController`, and lifting it
/// looses the arrow, or cancels a draw that had not ended. On the loose it works out the shot, hands the
/// arrow to its flight and the eye to the `LocalMoveCamera`, and waits for the match to make it ready again.
///
/// Input counts only once the arm, the bow, the crosshair and the arrow are in place and the field's intro
/// is over (`VisionOk`); a touch during the intro skips it.
class Shooter final : public engine::Component {
public:
    enum class Shoot_Status { Idle, Drawing, Aiming, Loosing };
    /// The zoom and aim phase of a draw.
    enum class Aiming_Status { None, Aim_Start, Aim_ZoomIn, Aim_End };
    /// Plays an animation forwards or backwards.
    enum class DrawAnim { Normal, Reversely };

    struct BOW_ANI_META {
        std::string n; ///< The clip, the same on the arm, the bow and the crosshair.
        float sp = 1;  ///< Its speed.
    };
    /// Shared by every shooter; the idle and pull speeds change once arm and bow are loaded.
    static inline std::array<BOW_ANI_META, 5> BOW_ANI{
        {{"idle", 1}, {"pull", 1}, {"shoot", 1}, {"shake", 1}, {"intro", 1}}};

    /// The seconds of a full zoom-in.
    static constexpr float t_DrawBowZoomIn = 0.3f;
    static constexpr float t_DrawBowZoomOut = 0.1f;
    /// The buzz as the eye zooms in, in milliseconds.
    static constexpr int zoomVibration = 66;
    /// A finger that moves further than this, in pixels, makes the archer breathe.
    static constexpr float breathDistance = 8;
    /// The pose settles into idle this long after the loose.
    static constexpr float restoreDelay = 0.2f;

    Shooter();
    ~Shooter() override;

    void describe(engine::Fields& fields) override;

    // Touch, bound to `input` when the shooter wakes
    void OnInput(engine::Vec3 pos);
    void OnInputIng(engine::Vec3 pos);
    MoveEndStatus OnInputEnd(engine::Vec3 pos);

    // The match and the view
    /// Makes the rig ready for the next shot.
    void PlayerOnReady();
    /// Undoes the zoom and aim of the last shot.
    void OnReset();
    /// Cancels aiming from a control of the interface.
    void UICancelAiming();
    /// Only while idle.
    void switchHand(Hand hand);
    /// Bound as the aim's `OnDetect`: shows the magnifier when the finger hides the crosshair near a target.
    void OnAiming(float distanceRadio, engine::Vec3 touchPoint);
    void Anim_OnIdle() { PlayBowAnimation(Bow_Anim::idle, DrawAnim::Normal); }
    void OnHeadShot() {}

    bool VisionOk() const { return Shoot_ResCls::check(loadStatus, Shoot_Res_Status::All_Done); }
    /// The current manager, fetched on first use.
    TargetManager* targetMgr();
    Shoot_Status Status() const { return _status; }
    Aiming_Status aimStatus() const { return _aimStatus; }
    engine::Vec3 LastDragging() const { return mlastTouch; }
    /// How fast the bow is drawn, with the player's aiming-speed effect.
    float PullSpeed() const;
    /// The seconds of a draw.
    float t_DrawBow() const;
    ArrowManager* arrowManager() const { return arrowMgr.get(); }
    AimController& aim() const { return *aimCtrl; }
    LocalMoveCamera* tracker() const { return camTrack; }
    InputManager* inputManager() const { return input; }
    void setCaptureMove(std::function<void(TouchStatus, ProVec2, ProVec2)> sample);

    // The arrow
    /// At the end of a ballistic flight: the arrow learns the target of the current shot's last hit.
    void SetFinalTarget();

    // Sound. A sound that is already playing is never layered on itself.
    void playSoundFx(SoundEnum se, bool loop = false);
    void stopSoundFx(SoundEnum se);
    void playSoundRandom(SoundEnum se, bool loop = false);
    void stopSoundRandom();
    bool isSoundPlaying(SoundEnum se) const { return trackDic.contains(se); }

    void PlayBowAnimation(Bow_Anim state, DrawAnim howto);

    // The rig
    /// Places the rig where the field's row says. The open field "field" is seen farther than the others.
    void SetPos(const std::optional<std::string>& field_name, const ProFieldDataCfg& field_cfg);
    void adjustCamera(const std::optional<std::string>& field_name, const ProFieldDataCfg& field_cfg) {
        SetPos(field_name, field_cfg);
    }
    /// Starts the field's intro and the loading of the arm, the bow, the crosshair and the arrow for the
    /// match's player. Input counts once all of them are in place and the intro is over.
    void SetPlayer(ShootMediator* mMediator, std::shared_ptr<PlayerInfo> player,
                   std::shared_ptr<FieldManager> fm);
    /// The shop has closed: loads again each piece whose id the profile now gives otherwise.
    void reload(const QV::Data::PlayerProxy& pPlayer);
    /// True when the arrow of the last shot is nocked again: only a tracked shot that met nothing at all.
    /// Otherwise a new arrow is asked for.
    bool getNewOrResetArrow(bool hitted, EnvMaterials missTag, HitObjectType objType);
    void getNewArrow();
    void resetPreArrow();
    /// Unbinds the touch handlers once the rig is complete; false, and nothing done, before.
    bool ClearAll();

    // Each piece as it arrives; a piece whose parent has not come yet is fitted by the parent's arrival
    void ArmLoaded(engine::Node* obj);
    void BowLoaded(engine::Node* obj);
    void CrosshairLoaded(engine::Node* crosshair);
    void ArrowLoaded(ArrowObject& arrow);
    /// Every active node of the object's tree goes on the layer.
    static void setSpecLayer(engine::Node* go, std::string_view layer_name);

    /// Mirrors the rig for a left hand.
    void HandLike(Hand hand);
    void Set_Load_Status(Shoot_Res_Status curStatus);
    void Clear_Load_Status(Shoot_Res_Status curStatus);
    /// The intro was skipped: the eye's view is put back first.
    void JumpFieldAttendAnim(Shoot_Res_Status curStatus);

    // The shot, worked out on release
    /// The rig as it stands, for the shot's rays.
    ShotAim aimNow() const;
    ShooterShot shot;

    // Copied from the aiming table's row 1 when the shooter wakes
    bool IsFastPace = false;
    bool IsTrack = false; ///< The view clears it for time-round levels.
    bool IsResumeWhenHit = false;

    /// The range of the shot's rays; the view sets it.
    float Max_Target_Distance = 100;
    Shoot_Res_Status loadStatus = Shoot_Res_Status::None;
    std::shared_ptr<PlayerInfo> mCurPlayer;
    std::shared_ptr<FieldManager> mFm;
    TreasureManager* treasureMgr = nullptr;
    /// The match flow's last answer to whether the match is over.
    bool matchend = false;
    float mDefaultDrawSpeed = 1;
    float mDefaultDrawTime = 0; ///< The length of the bow's "pull" clip.

    // Set by the view; each is called only when set
    std::function<void(float)> OnAssistant;
    std::function<void(const engine::Node&)> OnAssistantPos;
    std::function<void(bool)> OnAimCancel;
    std::function<void(engine::Vec3)> OnTouchStart;
    std::function<void()> OnShop;
    std::function<bool()> OnShootEnd;
    std::function<void(TouchStatus, bool, engine::Vec3)> Capture;
    std::function<void(ProBtnEnum)> CaptureBtn;

    // The rig's parts, as the equipment arrives
    engine::Ref<engine::Node> m_transCrosshairPos;
    engine::Ref<engine::Node> m_transBowPos;
    engine::Ref<engine::Node> m_transArrowPos;
    engine::Ref<engine::Node> m_transScopePos; ///< The crosshair's aim node, where the shot's rays start.
    engine::Ref<engine::Node> Go_Arm, Go_Bow, Go_Crosshair, Go_Arrow;
    engine::Ref<ArrowManager> arrowMgr; ///< Null once the match's end has forgotten the pool.
    ProArmCfg armCfg;
    ProBowCfg bowCfg;
    ProCrosshairCfg crossCfg;
    ShootMediator* mShootMediator = nullptr;
    engine::Ref<Bow> bowCtrl;
    engine::Ref<CrosshairObject> crosshairCtrl;
    engine::Ref<engine::Animation> m_animArm, m_animBow;

private:
    void awake() override;
    void onDestroy() override;

    bool isPlaying() const;
    bool touchOverUI() const;
    void PlayDrawBowAnim(engine::Vec3 startPos);
    void ZoomInCamera();
    void StartAiming();
    void BowPulled();
    void Aiming(engine::Vec3 pos);
    MoveEndStatus CancelDrawBowAnim();
    void release();
    void shootTracked();
    void shootBallistic();
    /// The bow looses, and the round's targets hold still while the arrow flies.
    void loose(std::shared_ptr<ShootData> data);
    void cancelDraw();
    void setMagnifier(bool on);
    void ZoomOutCamera();
    void stopZoom();
    engine::Routine CameraZoomIn(engine::Ref<engine::Camera> camera, float time);
    engine::Routine CameraZoomOut(engine::Ref<engine::Camera> camera, float time);
    engine::Routine BowShootAnim(std::shared_ptr<ShootData> data);
    void lookAtTarget(std::shared_ptr<ShootData> data);
    void playShootSound();
    void prepareAnimationSpeeds();
    void wireAim();
    /// The crosshair rides on the eye for the Quendix method of aiming, on the bow for the others.
    void chooseCrosshairMount();
    void loadArm();
    void loadBow();
    void loadCrosshair();
    void loadArrow();
    /// Hands a kept model of the kind to `loaded`, or loads the template under `parent`.
    void loadPiece(EquipType kind, const std::string& resource, engine::Node* parent,
                   void (Shooter::*loaded)(engine::Node*));
    void applyFieldLight(engine::Node& piece) const;
    void fitBow();
    void fitCrosshair();
    void fitArrow();
    void showEye(bool on);
    void nockArrow(bool onString);
    int roundNow() const;

    // From the scene or template
    engine::Ref<engine::Camera> eyeCamera;
    engine::Ref<engine::Camera> subEyeCamera; ///< The magnifier, which shows the crosshair under the finger.
    /// Draws the arm and bow over the eye's picture at a lens that never zooms, so that the eye's zoom
    /// cannot push them off the screen; it is on exactly while the eye is.
    engine::Ref<engine::Camera> armCamera;
    engine::Ref<InputManager> input;
    engine::Ref<AimController> aimCtrl;
    engine::Ref<DelayDisable> FxShootReady; ///< The spark as aiming begins.
    engine::Ref<LocalMoveCamera> camTrack;
    engine::Ref<engine::Node> transBowRoot;
    engine::Ref<engine::Node> m_crosshairCameraPos, m_crosshairBowPos;
    float bezierMinY = 0; ///< The least that a curve to a target rises.

    engine::RoutineHandle CorCameraZoom;
    float original_Fov = 60;
    Shoot_Status _status = Shoot_Status::Idle;
    Aiming_Status _aimStatus = Aiming_Status::None;
    SoundManager* soundMgr = nullptr;
    std::map<SoundEnum, int> trackDic; ///< The shooter's sounds that are playing, and their channels.
    engine::Vec3 mlastTouch;
    std::unique_ptr<FingerDetect> fDetector;
    std::unique_ptr<EquipPrefabLoader> mEquipLoader;
    std::array<std::string, 2> uiTags{"Finish", "Shop"}; ///< Lifting the finger on these cancels.
    engine::Ref<TargetManager> _targetMgr;
    std::unique_ptr<ArrowEffectManager> arrowFxMgr;
    /// The world of the arrow in flight, which the arrow holds only weakly.
    std::shared_ptr<ShooterFlight> flight;
    bool magnifierOn = false;
    bool zoomedIn = false; ///< The zoom of this draw has ended.
};
