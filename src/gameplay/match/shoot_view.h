#pragma once

#include "data/install/ab_group.h"
#include "data/messages/match_record.h"
#include "data/messages/table_rows.h"
#include "data/shared_enums.h"
#include "engine/math/vector.h"

#include <optional>

namespace engine {
class Button;
class Image;
class RawImage;
class RectTransform;
} // namespace engine
class ArrowCountInfo;
class FieldManager;
class PauseManager;
class PlayerInfo;
class ScoreInfo;
class Shooter;
class ShootMediator;
class ShopView;
class TargetManager;
class TimeRoundInfo;
class TouchTipsManager;
class UIShootResult;
class UIWind_Indicator;

/// What the player sees of a match. It sets up the field, the targets and the wind, connects the shooter to
/// the display and the recorder, and shows what `ShootMediator` decides.
class ShootView final : public ABGroupKiln {
public:
    void describe(engine::Fields& fields) override;

    void RegPlugin(ShootMediator& mediator, std::function<void()> camTrackDone,
                   std::function<bool()> calResult);
    /// Calls `finished` when everything is in place, before the first round starts.
    void startLoad(std::function<void()> finished, const ProChallengeData& challengeCfg);
    /// Nocks the next arrow and shows the current round's targets.
    void NewRoundStart();
    /// Stops the input, the sounds, the recorder and the arrows. Always true.
    bool ForceQuitWork();

    void showCurrent(int score, int curArrow);
    void showLife(bool breakHeart);
    void showBrokenScreen(bool active);
    /// Opens the success or the failure screen.
    void ShowResult();

    void OnHandClick();
    void showShopView();

    ShootMediator& mediator() const { return *mMediator; }
    static constexpr bool isFixedWindVersion() { return true; }

    engine::Ref<engine::Node> mTransShooter;
    engine::Ref<Shooter> shooter;
    std::shared_ptr<FieldManager> fieldMgr;
    engine::Ref<TargetManager> targetMgr;
    /// The parent of the targets.
    engine::Ref<engine::Node> transTarget;
    engine::Ref<UIShootResult> ringUI;

private:
    PlayerInfo& player() const;

    void loadScene(const std::string& name, const ProChallengeData& challengeCfg,
                   const ProFieldDataCfg& fieldCfg, const ProFieldShapeDataCfg& shapeCfg);
    void setUpShooter(const std::string& fieldName, const ProFieldDataCfg& fieldCfg);
    void loadUI(const ProChallengeData& challengeCfg);
    void InitWind();
    void RoundStart();
    void RegisterUI();
    bool OnShootEnd();

    void takeSample(TouchStatus status, bool touchUI, engine::Vec3 position);
    void takeMoveSample(TouchStatus status, ProVec2 r, ProVec2 pr);

    void AimCancel(bool enable);
    void showAssistantView(float alpha);
    void setAssistantViewPos(const engine::Node& scope);
    engine::Node& assistantRectTrans();
    ShopView& shopView() const;

    std::function<void()> sceneDone;
    std::vector<ProRoundFactorGCfg> round_cfg;
    engine::Ref<ShootMediator> mMediator;
    std::function<void()> trackCameraEvent;
    std::function<bool()> onCalResult;

    engine::Ref<ScoreInfo> scoreView;
    engine::Ref<ArrowCountInfo> arrowView;
    engine::Ref<TimeRoundInfo> timeRoundView;
    engine::Ref<UIWind_Indicator> windUI;
    engine::Ref<PauseManager> pauseMgr;
    engine::Ref<engine::RectTransform> rectTrans; ///< The magnifier's panel,
    engine::Ref<engine::RawImage> subEyeImg;      ///< its picture
    engine::Ref<engine::Image> subEyeBoader;      ///< and its frame.
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnShop;
    engine::Ref<TouchTipsManager> tipsMgr;
    engine::Ref<engine::Image> brokenScreen;
    engine::Ref<engine::Node> goShopView;

    bool cancelIsBound = false;
    std::optional<engine::Vec3> _originalPos; ///< Where the template puts the magnifier's picture.
};
