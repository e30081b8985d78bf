// The rig of the shooter: placing it on the field, loading and fitting the arm, the bow, the crosshair and
// the arrow, and renewing the arrow between shots.

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "framework/boot/core.h"
#include "framework/input/input_manager.h"
#include "framework/quality/detect_hardware.h"
#include "framework/quality/renderer_gather.h"
#include "framework/scene/kiln_anim_utility.h"
#include "framework/scene/kiln_utils.h"
#include "framework/shadow/shadow_projector.h"
#include "gameplay/aiming/finger_detect.h"
#include "gameplay/arrow/arrow_effect_manager.h"
#include "gameplay/arrow/arrow_manager.h"
#include "gameplay/arrow/arrow_object.h"
#include "gameplay/camera/local_move_camera.h"
#include "gameplay/equipment/bow.h"
#include "gameplay/equipment/crosshair_object.h"
#include "gameplay/equipment/equip_prefab_loader.h"
#include "gameplay/field/field_manager.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/match/player_info.h"
#include "gameplay/shooter/aim_controller.h"
#include "gameplay/shooter/shooter.h"

namespace {

using engine::Vec3;

/// The open field is deep; the others end at a wall or a hill.
constexpr float openFieldFarClip = 3000, closedFieldFarClip = 1300;
constexpr std::string_view openFieldName = "field";
/// The magnifier sees a narrow cone round the crosshair, in degrees.
constexpr float magnifierFov = 8;
/// How the bow lies in the hand.
constexpr Vec3 bowMountAngles{0, -90, -90};
constexpr float crosshairMountScale = 0.5f;
constexpr Vec3 crosshairMountAngles{0, 180, 0};
/// The aim turns less than the bow's row allows: a share of each limit.
constexpr float aimShareX = 0.75f, aimShareMinY = 0.5f, aimShareMaxY = 0.75f;
/// A fast-paced match draws the bow this much faster.
constexpr float fastPaceDrawSpeed = 1.5f;
constexpr std::string_view armLayer = "Arm", arrowLayer = "Arrow";

// Before the hardware is known, the pieces are loaded for the PBR tier.
Material_Feature deviceTier() {
    return Core::hardware ? Core::hardware->m_feature() : Material_Feature::PBR;
}

// Shadows are on unless the hardware is known and disables them.
bool realTimeShadows() {
    return !Core::hardware || Core::hardware->s_feature() != Shadow_Feature::Disable_Shadow;
}

// The row type is taken from an unevaluated expression, so a null table is not dereferenced there.
// Callers get null for a missing table and must check for it.
template <class ProxyT>
auto rowOf(int id) {
    const auto* proxy = Proxy<ProxyT>();
    using Row = std::remove_cvref_t<decltype(*proxy->get(id))>;
    if (!proxy)
        return static_cast<const Row*>(nullptr);
    return proxy ? proxy->get(id) : nullptr;
}

/// A row that the tables do not have leaves the piece unloaded, and says so.
template <class Row>
Row rowOrLog(const Row* row, std::string_view table, int id) {
    // The row is returned by value, so `armCfg`, `bowCfg` and `crossCfg` are the shooter's own
    // copies and do not point into the table.
    if (row)
        return *row;
    engine::log::error("the equipment table {} has no row {}", table, id);
    return Row{};
}

} // namespace

// This only picks the node and moves nothing. It must run before `loadCrosshair`, which passes the
// node as parent, and before `BowLoaded`, which hands it to the bow.
void Shooter::chooseCrosshairMount() {
    m_transCrosshairPos = AimController::AimMethod == AimController::AimMethods::Quendix
                              ? m_crosshairCameraPos
                              : m_crosshairBowPos;
}

// Placing

void Shooter::SetPos(const std::optional<std::string>& field_name, const ProFieldDataCfg& field_cfg) {
    // A missing name never equals "field", so it gets the nearer clip of 1300 and not 3000.
    const float farClip = field_name == openFieldName ? openFieldFarClip : closedFieldFarClip;
    engine::Camera* tracking = camTrack ? camTrack->curCamera() : nullptr;
    // The eye, the magnifier and the tracking camera share one far clip, so the view reaches
    // equally far whichever of them shows the field. Any of the three may be missing.
    for (engine::Camera* camera : {eyeCamera.get(), subEyeCamera.get(), tracking})
        if (camera)
            camera->farClip = farClip;
    node().setLocalPosition({field_cfg.PosX, field_cfg.PosY, field_cfg.PosZ});
    if (subEyeCamera)
        subEyeCamera->fieldOfView = magnifierFov;
}

void Shooter::SetPlayer(ShootMediator* mMediator, std::shared_ptr<PlayerInfo> player,
                        std::shared_ptr<FieldManager> fm) {
    // The field, the player and the mount must be set before the loads below: the loads read the
    // player's ids, and a kept model is fitted and lit within the call itself, not later.
    mFm = std::move(fm);
    mCurPlayer = std::move(player);
    mShootMediator = mMediator;
    mEquipLoader = std::make_unique<EquipPrefabLoader>();
    // The view has chosen the aiming method by now.
    chooseCrosshairMount();
    if (isPlaying())
        DragProcessor::IsWatchMode = false;
    if (eyeCamera)
        fDetector =
            std::make_unique<FingerDetect>(*eyeCamera, mCurPlayer ? mCurPlayer->curHand : Hand::RightHand);
    // Both calls take a callback that receives a load status, so the end of the intro is recorded
    // in the same `loadStatus` as the arrival of the pieces.
    if (mFm) {
        mFm->PlayAttend(engine::callback(this, &Shooter::Set_Load_Status));
        if (!IsTrack)
            mFm->JumpAttend(engine::callback(this, &Shooter::JumpFieldAttendAnim), nullptr);
    }
    HandLike(mCurPlayer ? mCurPlayer->curHand : Hand::RightHand);
    loadArm();
    loadBow();
    loadCrosshair();
    loadArrow();
}

// Loading

void Shooter::loadPiece(EquipType kind, const std::string& resource, engine::Node* parent,
                        void (Shooter::*loaded)(engine::Node*)) {
    // A kept model is handed to `loaded` before this returns, while a template arrives later
    // through the callback. The pieces can therefore come in any order, and callers must have
    // everything ready before they call.
    if (StaticObjectManager::activeReused(kind)) {
        engine::Node* kept = kind == EquipType::Arm   ? StaticObjectManager::goArm.get()
                             : kind == EquipType::Bow ? StaticObjectManager::goBow.get()
                                                      : StaticObjectManager::goCrossHair.get();
        // Only the arm is hung here, because `ArmLoaded` does not attach it to anything; the bow
        // and the crosshair are attached by their own handlers.
        if (kind == EquipType::Arm)
            KilnUtils::AddChild(kept, transBowRoot);
        (this->*loaded)(kept);
        return;
    }
    if (!mEquipLoader)
        mEquipLoader = std::make_unique<EquipPrefabLoader>();
    mEquipLoader->init(resource, deviceTier(), kind);
    mEquipLoader->LoadAsync(parent, engine::callback(this, [loaded](Shooter& self, engine::Node* made) {
                                (self.*loaded)(made);
                            }));
}

// Without a player the id is 0, here and in the other loads.
void Shooter::loadArm() {
    const int id = mCurPlayer ? mCurPlayer->arm_id : 0;
    armCfg = rowOrLog(rowOf<QV::Data::ArmCfgProxy>(id), "Arm", id);
    loadPiece(EquipType::Arm, armCfg.ResourceName, transBowRoot, &Shooter::ArmLoaded);
}

void Shooter::loadBow() {
    const int id = mCurPlayer ? mCurPlayer->bow_id : 0;
    bowCfg = rowOrLog(rowOf<QV::Data::BowCfgProxy>(id), "Bow.cfg", id);
    // The template lies in a folder of its own name: "Oak" becomes "Oak/Oak". An empty name stays
    // empty and does not become "/".
    const std::string resource =
        bowCfg.ResourceName.empty() ? std::string{} : bowCfg.ResourceName + "/" + bowCfg.ResourceName;
    // The parent is still null when the arm has not come yet; `ArmLoaded` then hangs the bow
    // through `fitBow`.
    loadPiece(EquipType::Bow, resource, m_transBowPos, &Shooter::BowLoaded);
}

void Shooter::loadCrosshair() {
    const int id = mCurPlayer ? mCurPlayer->crosshair_id : 0;
    crossCfg = rowOrLog(rowOf<QV::Data::CrosshairCfgProxy>(id), "Crosshair.cfg", id);
    loadPiece(EquipType::Crosshair, crossCfg.ResourceName, m_transCrosshairPos, &Shooter::CrosshairLoaded);
}

// The arrow comes from a pool and not through `loadPiece`, since a match uses many of them.
// Without a row no arrow is asked for, and `Arrow_Loaded` is not set from here.
void Shooter::loadArrow() {
    const int id = mCurPlayer ? mCurPlayer->arrow_id : 0;
    const ProArrowCfg* row = rowOf<QV::Data::ArrowCfgProxy>(id);
    if (!row) {
        engine::log::error("the equipment table Arrow.cfg has no row {}", id);
        return;
    }
    const int count = mCurPlayer ? mCurPlayer->totalArrowCnt() : PlayerInfo::rewardArrowCnt;
    arrowMgr = &ArrowManager::getInstance(*row, count);
    arrowMgr->getArrow(engine::callback(this, &Shooter::ArrowLoaded));
}

// Inactive children are lit too, so a part that is switched on later already matches the field.
// Without a field manager a null field is passed on.
void Shooter::applyFieldLight(engine::Node& piece) const {
    const IBaseField* field = mFm ? mFm->field() : nullptr;
    for (RendererGather* gather : piece.getAllInChildren<RendererGather>(engine::Search::All))
        gather->ApplyMaterial(field);
}

void Shooter::setSpecLayer(engine::Node* go, std::string_view layer_name) {
    if (!go)
        return;
    // Inactive nodes keep the layer they had, so a part that is activated afterwards needs another
    // call.
    const engine::Layer layer = engine::Layer::named(layer_name);
    go->forEach([&](engine::Node& each) { each.setLayer(layer); }, engine::Search::Active);
}

// Fitting. Each piece fits those already there to itself, and is fitted by its parent when that comes later.

void Shooter::fitBow() {
    // Does nothing until both the bow and its mount exist. The pose is set after the parenting
    // because it is relative to the new parent.
    if (!Go_Bow || !m_transBowPos)
        return;
    KilnUtils::AddChild(Go_Bow, m_transBowPos, false);
    Go_Bow->setLocalEulerAngles(bowMountAngles);
    Go_Bow->setLocalPosition({});
}

// Called when the crosshair arrives and again when a bow does. The values are set and not
// multiplied, so the scale is still 0.5 after the second call.
void Shooter::fitCrosshair() {
    if (!Go_Crosshair || !m_transCrosshairPos)
        return;
    KilnUtils::AddChild(Go_Crosshair, m_transCrosshairPos, false);
    Go_Crosshair->setLocalScale(Vec3(crosshairMountScale));
    Go_Crosshair->setLocalEulerAngles(crosshairMountAngles);
}

// Called by the arrival of the arrow and of the bow; whichever comes second finds both the arrow
// and its mount, and nocks it.
void Shooter::fitArrow() {
    if (!Go_Arrow || !m_transArrowPos)
        return;
    KilnUtils::AddChild(Go_Arrow, m_transArrowPos, false);
    nockArrow(true);
    Go_Arrow->setLocalEulerAngles(ArrowObject::DISPLAY_ROT);
    Go_Arrow->setLocalPosition({});
}

void Shooter::nockArrow(bool onString) {
    // On the string the arrow is drawn with the bow, by the arm's camera, or the eye's zoom would part
    // them; loosed, it is seen by the eye and the tracking camera like the rest of the field.
    setSpecLayer(Go_Arrow, onString ? armLayer : arrowLayer);
}

void Shooter::ArmLoaded(engine::Node* obj) {
    if (!obj)
        return;
    Go_Arm = obj;
    applyFieldLight(*obj);
    setSpecLayer(obj, armLayer);
    // The mount's name belongs to this arm's row, so the node is looked up for each new arm, and
    // before `fitBow`, which needs it.
    m_transBowPos = KilnUtils::FindChild(obj, armCfg.BowNodeName);
    // A bow that came first keeps its own layer.
    fitBow();
    m_animArm = &obj->getOrAdd<engine::Animation>();
    KilnAnimUtility::SetWrapMode(m_animArm.get(), BOW_ANI[int(Bow_Anim::idle)].n, engine::WrapMode::Loop);
    // The first arm fills the empty slot, from which `loadPiece` takes a kept model; a later arm
    // does not replace it. The bow and the crosshair do the same.
    if (!StaticObjectManager::goArm)
        StaticObjectManager::goArm = obj;
    // The status comes last, since it may complete the rig and let input count; by then the arm
    // must be fitted. The other handlers keep this order, and a null piece leaves its status
    // unset.
    Set_Load_Status(Shoot_Res_Status::Arm_Loaded);
}

// The bow carries the arrow's mount and is linked to the crosshair's, so its arrival also fits
// whichever of the two came earlier.
void Shooter::BowLoaded(engine::Node* obj) {
    if (!obj)
        return;
    Go_Bow = obj;
    applyFieldLight(*obj);
    bowCtrl = &obj->getOrAdd<Bow>();
    if (m_transBowPos) {
        KilnUtils::AddChild(obj, m_transBowPos);
        obj->setLocalEulerAngles(bowMountAngles);
        obj->setLocalPosition({});
    }
    // This replaces the mount of any earlier bow and must precede `fitArrow`, which would
    // otherwise hang the arrow on the old one.
    m_transArrowPos = KilnUtils::FindChild(obj, bowCfg.ArrowNodeName);
    bowCtrl->mTransCrossHair = m_transCrosshairPos;
    bowCtrl->MAX_DISTANCE = Max_Target_Distance;
    // The link between bow and arrow is made by the later of the two: here if the arrow was first,
    // in `ArrowLoaded` if the bow was.
    if (Go_Arrow)
        bowCtrl->arrowObj = Go_Arrow->get<ArrowObject>();
    fitCrosshair();
    fitArrow();

    // A bow that names no animated node of its own is animated on its root.
    engine::Animation* animated = bowCtrl->animNode();
    m_animBow = animated ? animated : &obj->getOrAdd<engine::Animation>();
    m_animBow->stop();
    KilnAnimUtility::SetWrapMode(m_animBow.get(), BOW_ANI[int(Bow_Anim::idle)].n, engine::WrapMode::Loop);
    mDefaultDrawSpeed = IsFastPace ? fastPaceDrawSpeed : 1;
    // A bow without a "pull" clip gets a draw time of 0.
    const engine::AnimationState* pull = m_animBow->state(BOW_ANI[int(Bow_Anim::pull)].n);
    mDefaultDrawTime = pull ? pull->length() : 0;
    // With limits of -20 and 20 on both axes, the aim turns from -15 to 15 in x and from -10 to 15
    // in y.
    if (aimCtrl)
        aimCtrl->Init(bowCfg.MoveMinX * aimShareX, bowCfg.MoveMaxX * aimShareX,
                      bowCfg.MoveMinY * aimShareMinY, bowCfg.MoveMaxY * aimShareMaxY);
    if (!StaticObjectManager::goBow)
        StaticObjectManager::goBow = obj;
    Set_Load_Status(Shoot_Res_Status::Bow_Loaded);
}

void Shooter::CrosshairLoaded(engine::Node* crosshair) {
    if (!crosshair)
        return;
    Go_Crosshair = crosshair;
    fitCrosshair();
    crosshairCtrl = crosshair->get<CrosshairObject>();
    // The handler holds its own reference to this crosshair, and the next crosshair's arrival
    // replaces the handler. The check covers a model that has no `CrosshairObject`.
    if (aimCtrl)
        aimCtrl->OnHeadShot = [target = crosshairCtrl](bool onHead) {
            if (target)
                target->OnHeadShot(onHead);
        };
    m_transScopePos = KilnUtils::FindChild(crosshair, crossCfg.AimNodeName);
    if (!StaticObjectManager::goCrossHair)
        StaticObjectManager::goCrossHair = crosshair;
    Set_Load_Status(Shoot_Res_Status::Crosshair_Loaded);
}

// Runs for the first arrow and for each one that `getNewArrow` asks for, so everything tied to a
// single arrow, such as its light, the bow's link and its shadow, is set up again here.
void Shooter::ArrowLoaded(ArrowObject& arrow) {
    Go_Arrow = &arrow.node();
    const IBaseField* field = mFm ? mFm->field() : nullptr;
    if (auto* gather = Go_Arrow->getInChildren<RendererGather>(engine::Search::All))
        gather->ApplyMaterial(field);
    if (bowCtrl)
        bowCtrl->arrowObj = &arrow;
    fitArrow();
    if (arrowFxMgr)
        arrowFxMgr->preLoadWhenArrowOK();
    // The arrow's shadow is drawn in real time, which the lowest tier cannot afford.
    if (arrow.shadowTarget && realTimeShadows())
        arrow.shadowTarget->trackMoving();
    Set_Load_Status(Shoot_Res_Status::Arrow_Loaded);
}

// Changes between shots and after the shop

void Shooter::reload(const QV::Data::PlayerProxy& pPlayer) {
    // Dragging is switched on again even when there is no player and nothing is reloaded.
    DragProcessor::IsActivated = true;
    if (!mCurPlayer)
        return;
    PlayerInfo& player = *mCurPlayer;
    if (player.arm_id != pPlayer.curArm()) {
        player.arm_id = pPlayer.curArm();
        // The status is cleared before the load and not after it: a kept model sets it again
        // within the call, and clearing it later would leave the rig incomplete for good.
        Clear_Load_Status(Shoot_Res_Status::Arm_Loaded);
        loadArm();
    }
    if (player.bow_id != pPlayer.curBow()) {
        player.bow_id = pPlayer.curBow();
        Clear_Load_Status(Shoot_Res_Status::Bow_Loaded);
        loadBow();
    }
    if (player.arrow_id != pPlayer.curArrow()) {
        player.arrow_id = pPlayer.curArrow();
        Clear_Load_Status(Shoot_Res_Status::Arrow_Loaded);
        // The pool was made for the old arrow's row, so it must go as well. It is emptied while
        // `current()` still finds it, then forgotten, and only then does `loadArrow` ask for a
        // pool with the new row.
        KilnUtils::SafeDestroy(Go_Arrow.get());
        Go_Arrow = nullptr;
        if (ArrowManager* pool = ArrowManager::current())
            pool->SafeClearAll();
        ArrowManager::clearInstance();
        arrowMgr = nullptr;
        loadArrow();
    }
    if (player.crosshair_id != pPlayer.curCrossHair()) {
        player.crosshair_id = pPlayer.curCrossHair();
        Clear_Load_Status(Shoot_Res_Status::Crosshair_Loaded);
        loadCrosshair();
    }
}

// Only answers the question and changes no arrow. A tracked shot with no hit and type `None` gives
// true; any other object type, or an untracked match, gives false.
bool Shooter::getNewOrResetArrow(bool hitted, EnvMaterials /*missTag*/, HitObjectType objType) {
    return IsTrack && !hitted && objType == HitObjectType::None;
}

// `ShooterFlight::landed` hands `final_to` to the camera, so an arrow that is used again must not
// keep the target of its last shot.
void Shooter::resetPreArrow() {
    if (bowCtrl && bowCtrl->arrowObj)
        bowCtrl->arrowObj->final_to = nullptr;
}

void Shooter::getNewArrow() {
    // The loosed arrow is let go and not destroyed. Its status is cleared before the request, so
    // input waits until `ArrowLoaded` sets it again; without a pool it stays cleared.
    Go_Arrow = nullptr;
    Clear_Load_Status(Shoot_Res_Status::Arrow_Loaded);
    if (arrowMgr)
        arrowMgr->getArrow(engine::callback(this, &Shooter::ArrowLoaded));
}

bool Shooter::ClearAll() {
    // Until the rig is complete the touch handlers stay bound, and the caller learns from false
    // that it has to ask again.
    if (!VisionOk())
        return false;
    if (input)
        input->Clear();
    return true;
}
