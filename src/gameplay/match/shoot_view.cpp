/*
 * Builds the scene and display of a match and passes events between the shooter's rig, the
 * mediator and the screens. Loading runs in one go from `startLoad`: managers first, then field,
 * targets, wind, first round and input handlers, and last the arrow and score displays. In play
 * the rig asks through `onCalResult` whether a shot ends the match, the camera later fires
 * `trackCameraEvent`, and the mediator answers with calls that show the outcome and begin a new
 * round. The `screens` hooks may be unset, so a step with a continuation runs it itself when its
 * hook is missing.
 */
#include "gameplay/match/shoot_view.h"

#include "data/data_core.h"
#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/input/input_manager.h"
#include "framework/scene/kiln_utils.h"
#include "framework/sound/sound_manager.h"
#include "framework/tasks/lumo_async_task.h"
#include "gameplay/arrow/arrow_manager.h"
#include "gameplay/camera/local_move_camera.h"
#include "gameplay/field/field_manager.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/field/wind_manager.h"
#include "gameplay/magic_num.h"
#include "gameplay/match/shoot_mediator.h"
#include "gameplay/shooter/aim_controller.h"
#include "gameplay/shooter/shooter.h"
#include "targets/target_manager.h"
#include "targets/treasure/treasure_manager.h"

#include <algorithm>
#include <cctype>

namespace {

/// The magnifier panel stands this far beside the crosshair's aim node, in world units along its x.
constexpr engine::Vec3 assistantSideOffset{-0.2f, 0, 0};

/// Beyond the farthest target the shot's rays reach this much further, past the miss wall.
constexpr float missTargetOffset = 130;
constexpr float rayMargin = 100;

std::string lowerCase(std::string text) {
    // `std::tolower` is undefined for most negative values, so each character arrives as `unsigned
    // char`.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

void ShootView::describe(engine::Fields& fields) {
    fields("btnCancel", btnCancel)("btnShop", btnShop)("rectTrans", rectTrans)("subEyeImg", subEyeImg)(
        "subEyeBoader", subEyeBoader);
}

// Usable only after `RegPlugin`, since `mMediator` is dereferenced without a test.
PlayerInfo& ShootView::player() const {
    return mMediator->CurPlayer();
}

void ShootView::RegPlugin(ShootMediator& mediator, std::function<void()> camTrackDone,
                          std::function<bool()> calResult) {
    mMediator = &mediator;
    trackCameraEvent = std::move(camTrackDone);
    onCalResult = std::move(calResult);
}

// Loading

void ShootView::startLoad(std::function<void()> finished, const ProChallengeData& challengeCfg) {
    const auto* fields = Proxy<QV::Data::FieldDataProxy>();
    const auto* shapes = Proxy<QV::Data::FieldShapeProxy>();
    const ProFieldDataCfg* fieldCfg = fields ? fields->get(challengeCfg.FieldID) : nullptr;
    const ProFieldShapeDataCfg* shapeCfg = fieldCfg && shapes ? shapes->get(fieldCfg->FieldShapeID) : nullptr;
    // Tested before the managers and the target node are created, so giving up here leaves none of
    // them behind. The message names the table that failed: once the field row is found, only the
    // shape row can be the missing one.
    if (!fieldCfg || !shapeCfg) {
        StaticObjectManager::abandonEntry(fmt::format("level {} names field {}, which has no {} row",
                                                      challengeCfg.ID, challengeCfg.FieldID,
                                                      fieldCfg ? "FieldShapeData.cfg" : "FieldData.cfg"));
        return;
    }
    fieldMgr = std::make_shared<FieldManager>();
    WindManager::Instance().Init(mMediator->globalRandom());
    // The mediator is handed over here; `loadScene` later asks for the instance without one and
    // dereferences it at once.
    TargetManager::Instance(mMediator.get());
    sceneDone = std::move(finished);
    const auto* factors = Proxy<QV::Data::RoundFactorProxy>();
    // Needed before `loadScene`, whose `InitWind` takes the round's wind from this group.
    if (const auto* group = factors ? factors->getGroup(fieldCfg->RoundFactorGroupID) : nullptr)
        round_cfg = *group;
    transTarget = &engine::Node::create("TargetGroup");
    loadScene("BG/" + lowerCase(shapeCfg->ResourceName), challengeCfg, *fieldCfg, *shapeCfg);
    loadUI(challengeCfg);
    StaticObjectManager::entryGuard.reset();
}

void ShootView::loadScene(const std::string& name, const ProChallengeData& challengeCfg,
                          const ProFieldDataCfg& fieldCfg, const ProFieldShapeDataCfg& shapeCfg) {
    const std::optional<std::string> fieldName = KilnUtils::findAssetName(name, '@');
    if (mTransShooter)
        shooter = mTransShooter->get<Shooter>();
    setUpShooter(challengeCfg);
    if (shooter)
        shooter->SetPos(fieldName, fieldCfg);
    fieldMgr->LoadBG(fieldCfg, shapeCfg);
    TargetManager& targets = *TargetManager::Instance();
    targets.load({&player(), mMediator->globalRandom().get(), transTarget}, fieldCfg);
    if (shooter) {
        // `Max_Target_Z` is read only after `targets.load`. At a value of 70 the rays reach 70 +
        // 130 + 100 = 300.
        shooter->Max_Target_Distance = targets.Max_Target_Z + missTargetOffset + rayMargin;
        // The rig meets its player once every component of the scene has woken.
        const engine::Ref<ShootView> self(this);
        Core::LumoTask->QueueOnMainThread([self] {
            // This runs later than the code around it, so the view and what it refers to are
            // tested again.
            if (!self || !self->shooter || !self->mMediator)
                return;
            self->shooter->treasureMgr = &TreasureManager::Instance();
            self->shooter->SetPlayer(self->mMediator.get(), self->mMediator->sharedPlayer(), self->fieldMgr);
        });
    }
    // Runs the mediator's `sceneLoadFinished`, which sets `curRound` to 0 and, except for time
    // rounds, works out `maxRound`. It has to come before `InitWind` and `RoundStart`, which both
    // read `curRound`.
    if (sceneDone)
        sceneDone();
    InitWind();
    RoundStart();
    targets.PlayRoundAnimations(player().curRound);
    RegisterUI();
}

void ShootView::setUpShooter(const ProChallengeData& challengeCfg) {
    const auto* aims = Proxy<QV::Data::AimParamProxy>();
    const auto* row = aims ? aims->defaultParam() : nullptr;
    const bool timeRound = challengeCfg.ConstraintType == Enum_ConstraintType::TimeRound;
    // Set before the branch below, so that a time round takes the path through
    // `ShootView::OnShootEnd`.
    if (timeRound && shooter)
        shooter->IsTrack = false;
    if (row)
        AimController::AimMethod = timeRound ? row->AimMethodTerrorist : row->AimMethod;
    if (!shooter)
        return;
    const engine::Ref<ShootView> self(this);
    // A tracking rig keeps one camera callback for the whole match, and its shot only asks whether
    // the match ends. Otherwise `ShootView::OnShootEnd` sets the camera's callbacks anew for each
    // shot.
    if (shooter->IsTrack) {
        if (LocalMoveCamera* camera = shooter->tracker())
            camera->CameraTrackFinished = [self] {
                if (self && self->trackCameraEvent)
                    self->trackCameraEvent();
            };
        shooter->OnShootEnd = [self] { return self && self->onCalResult && self->onCalResult(); };
    } else
        shooter->OnShootEnd = [self] { return self && self->OnShootEnd(); };
}

void ShootView::loadUI(const ProChallengeData& challengeCfg) {
    const bool capital = mGroup() && mGroup()->Capital();
    if (btnShop)
        btnShop->setActive(capital);
    // With 10 arrows from the level and 3 extra, the screen gets 10 and 13.
    const int total = player().totalArrowCnt();
    if (player().ConstraintType == Enum_ConstraintType::TimeRound) {
        if (screens.initTimeRound)
            screens.initTimeRound(*this, player());
    } else
        show(screens.initArrows, total - PlayerInfo::rewardArrowCnt, total);
    const MedalScores medals = mMediator->medalScores().value_or(MedalScores{});
    if (screens.initScore)
        screens.initScore(*this, medals, challengeCfg.ID);
}

void ShootView::InitWind() {
    WindManager& wind = WindManager::Instance();
    // An empty list has to be kept out, as `std::clamp` needs an upper bound no lower than its
    // lower one. With 3 rows, round 5 uses row 2, the last.
    if (!round_cfg.empty())
        wind.CalcWind(round_cfg[std::size_t(std::clamp(player().curRound, 0, int(round_cfg.size()) - 1))]);
    // The rate goes in before the wind is read back, and the display and the field then get the
    // same vector.
    wind.setCurrPlayRate(player().WindPowerRate());
    const engine::Vec3 activated = wind.getActivatedWind();
    show(screens.showWind, activated);
    fieldMgr->windTakeEffect(activated);
}

void ShootView::RoundStart() {
    if (mGroup() && mGroup()->Capital())
        TreasureManager::Instance().createTreasure();
    if (TargetManager* targets = TargetManager::Instance())
        targets->showRoundTarget(player().curRound);
    if (screens.roundBegin)
        screens.roundBegin(player().curRound, WindManager::Instance().realWind());
}

void ShootView::NewRoundStart() {
    // `curShoot` throws on an empty record, hence the test. What the last shot hit decides between
    // resetting the previous arrow and getting a new one.
    if (shooter && !player().roundRecorder.shots().empty()) {
        const ShootData& last = player().curShoot();
        if (shooter->getNewOrResetArrow(last.getHited(), last.targetMat, last.targetType))
            shooter->resetPreArrow();
        else
            shooter->getNewArrow();
    }
    RoundStart();
    if (!shooter)
        return;
    shooter->PlayerOnReady();
    if (shooter->IsTrack)
        shooter->OnReset();
}

void ShootView::RegisterUI() {
    const engine::Ref<ShootView> self(this);
    // Until this is set, the mediator's `QuitCoroutine` keeps waiting, so the result screen cannot
    // open before loading has come this far.
    mMediator->doQuitWork = [self] { return self && self->ForceQuitWork(); };
    show(screens.connectTips);
    if (!shooter)
        return;
    // Handlers that use the view hold a reference and test it, in case the rig calls after the
    // view is gone.
    shooter->OnTouchStart = [self](engine::Vec3 position) {
        if (self)
            self->show(screens.touchStart, position);
    };
    shooter->OnAimCancel = [self](bool enable) {
        if (self)
            self->AimCancel(enable);
    };
    shooter->OnAssistant = [self](float alpha) {
        if (self)
            self->showAssistantView(alpha);
    };
    shooter->OnAssistantPos = [self](const engine::Node& scope) {
        if (self)
            self->setAssistantViewPos(scope);
    };
    shooter->OnShop = [self] {
        if (self)
            self->showShopView();
    };
    shooter->Capture = [self](TouchStatus status, bool touchUI, engine::Vec3 position) {
        // Touches are passed on as shares of the window, so neither side may be 0: an x of 480 in
        // a window 1920 wide becomes 0.25.
        const engine::IVec2 size = engine::host().windowSize();
        if (self && screens.touch && size.x > 0 && size.y > 0)
            screens.touch(status, touchUI, {position.x / float(size.x), position.y / float(size.y)});
    };
    shooter->setCaptureMove([](TouchStatus status, ProVec2 r, ProVec2 pr) {
        if (status == TouchStatus::TouchMove && screens.aimMove)
            screens.aimMove(r, pr);
    });
    shooter->CaptureBtn = [](ProBtnEnum button) {
        if (screens.button)
            screens.button(button);
    };
}

// The shot

bool ShootView::isTracking() const {
    return shooter && shooter->IsTrack;
}

bool ShootView::OnShootEnd() {
    const bool ends = onCalResult && onCalResult();
    LocalMoveCamera* camera = shooter ? shooter->tracker() : nullptr;
    if (!camera)
        return ends;
    const engine::Ref<ShootView> self(this);
    const auto report = [self] {
        if (self && self->trackCameraEvent)
            self->trackCameraEvent();
    };
    // The last shot is shown to the end of its track; the others hand over as the arrow strikes.
    camera->CameraTrackFinished = ends ? std::function<void()>(report) : nullptr;
    // As one callback is set the other is cleared. That removes what the previous shot left and
    // keeps one shot from being totalled twice.
    camera->OnCollisionTarget = ends ? nullptr : std::function<void()>(report);
    return ends;
}

void ShootView::AimCancel(bool enable) {
    // The button is wired on the first call that finds both it and the shooter. `cancelBound`
    // keeps later calls from adding the handler again, which would cancel several times for one
    // click.
    if (!cancelBound && btnCancel && shooter)
        if (auto* button = btnCancel->get<engine::Button>()) {
            const engine::Ref<Shooter> rig = shooter;
            button->onClick.add([rig] {
                if (rig)
                    rig->UICancelAiming();
            });
            cancelBound = true;
        }
    if (btnCancel && btnCancel->isActiveSelf() != enable)
        btnCancel->setActive(enable);
}

void ShootView::showAssistantView(float alpha) {
    // Alpha also decides visibility: 0 or less hides the panel, and a value such as 1.4 is cut to
    // 1.
    const bool visible = alpha > 0;
    const engine::Color tint = engine::Color{}.withAlpha(visible ? std::min(alpha, 1.0f) : 0.0f);
    if (subEyeImg)
        subEyeImg->color = tint;
    if (subEyeBoader)
        subEyeBoader->color = tint;
    if (rectTrans && rectTrans->isActiveSelf() != visible)
        rectTrans->setActive(visible);
}

void ShootView::setAssistantViewPos(const engine::Node& scope) {
    engine::Camera* camera = engine::Camera::main();
    auto* panel = rectTrans ? rectTrans->get<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = subEyeImg ? subEyeImg->canvas() : nullptr;
    if (!camera || !panel || !canvas)
        return;
    const bool right = player().curHand == Hand::RightHand;
    const engine::Vec3 offset = scope.rotation() * assistantSideOffset;
    // The offset follows the node's own x axis: the right hand gets +0.2 along it, the left hand
    // -0.2.
    const engine::Vec3 screen = camera->worldToScreenPoint(scope.position() + (right ? -offset : offset));
    // The scale factor turns the panel's width into screen pixels: 300 at scale 2 gives 600, and
    // half of that is 300.
    const float halfWidth = float(int(panel->rect().size().x * canvas->scaleFactor())) / 2;
    // Without a matching point on the canvas the panel stays where it was.
    if (const auto at = canvas->screenToWorld({screen.x + (right ? -halfWidth : halfWidth), screen.y}))
        rectTrans->setPosition(*at);
}

void ShootView::OnHandClick() {
    const Hand hand = mMediator->onHandChanged();
    if (rectTrans) {
        // Saved once, before the first move, so that each shift starts from the same place. Adding
        // to the current position would push the panel further with each change of hand.
        if (!_originalPos)
            _originalPos = rectTrans->localPosition();
        const bool right = hand == Hand::RightHand;
        if (subEyeBoader)
            subEyeBoader->node().setLocalScale(right ? engine::Vec3(1) : engine::Vec3(-1, 1, 1));
        rectTrans->setLocalPosition(*_originalPos +
                                    engine::Vec3(right ? 0 : MagicNum::UI_ASSISTANT_MOVEX, 0, 0));
    }
    if (shooter)
        shooter->switchHand(hand);
    if (screens.button)
        screens.button(ProBtnEnum::BTN_HAND);
}

void ShootView::showShopView() {
    if (!shooter || !shooter->VisionOk())
        return;
    // Aiming is cancelled first, so the shop does not open in the middle of an aim.
    shooter->UICancelAiming();
    show(screens.showShop);
}

bool ShootView::ForceQuitWork() {
    show(screens.interruptTips);
    if (shooter && shooter->inputManager())
        shooter->inputManager()->Clear();
    if (Core::Sound)
        Core::Sound->StopAll();
    if (screens.matchEndRecord)
        screens.matchEndRecord();
    if (screens.button)
        screens.button(ProBtnEnum::BTN_PAUSE);
    // The manager itself is forgotten when the kept objects are parked, after this.
    if (ArrowManager* arrows = ArrowManager::current())
        arrows->SafeClearAll();
    // Always true, which ends the loop of `QuitCoroutine` on its first call.
    return true;
}

// Display

void ShootView::showCurrent(int score, int curArrow) {
    // Time rounds are counted in lives, so they leave the arrow display alone.
    if (player().ConstraintType != Enum_ConstraintType::TimeRound)
        show(screens.showArrows, curArrow, player().totalArrowCnt());
    show(screens.showScore, score);
}

void ShootView::showLife(bool breakHeart) {
    show(screens.showLife, breakHeart);
}

void ShootView::showBrokenScreen(bool active) {
    show(screens.showBrokenScreen, active);
}

// The hook takes over `next` and with it the duty to call it. Without a hook it is called here,
// because the next round or the end of the match may hang on it. `showRingNum` and `showTreasure`
// follow the same rule.
void ShootView::showMiss(std::function<void()> next) {
    if (screens.showMiss)
        screens.showMiss(*this, std::move(next));
    else if (next)
        next();
}

void ShootView::showRingNum(int score, std::function<void()> next) {
    if (screens.showRingNum)
        screens.showRingNum(*this, score, std::move(next));
    else if (next)
        next();
}

void ShootView::showTreasure(std::function<void()> next) {
    if (screens.showTreasure)
        screens.showTreasure(*this, std::move(next));
    else if (next)
        next();
}

bool ShootView::offerRelife() {
    // False without a hook, so `MatchEnd` goes on to store the failure.
    return screens.offerRelife && screens.offerRelife(*this);
}

void ShootView::ShowResult() {
    const auto* profile = RuntimeProxy<QV::Data::PlayerProxy>();
    // The phase is the one that `storeResult` wrote, so the result must be stored before this
    // runs.
    const bool failed = profile && profile->shootParam().phase == ShootPhase::Fail;
    show(failed ? screens.showFailure : screens.showSuccess);
}

// Called at the end of `sceneLoadFinished`, so the hook sees a player whose round is already back
// at 0.
void ShootView::recordMatchBegin() {
    if (screens.matchBegin)
        screens.matchBegin(player(), player().seed);
}

void ShootView::recordRoundEnd(int score) {
    if (screens.roundEnd)
        screens.roundEnd(score);
}
