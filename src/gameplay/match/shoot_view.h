#pragma once

#include "data/install/ab_group.h"
#include "data/messages/match_record.h"
#include "data/messages/table_rows.h"
#include "data/shared_enums.h"
#include "engine/math/vector.h"

#include <functional>
#include <optional>

namespace engine {
class Image;
class RawImage;
} // namespace engine
class FieldManager;
class PlayerInfo;
class Shooter;
class ShootMediator;
class ShootView;
struct MedalScores;

/// What a match shows and records through the heads-up display, the result screens and the match
/// recorder, which live above and beside the match flow. The app connects them when it registers the
/// components. One that is not connected is skipped, and a banner that is not there lets the match go on
/// at once, so that a match never waits for a screen that cannot come.
struct MatchScreens {
    template <class... Args>
    using Hook = std::function<void(ShootView&, Args...)>;
    using Next = std::function<void()>;

    Hook<const MedalScores&, int> initScore; ///< The medal bar, and the level's number.
    Hook<int> showScore;
    /// The base count first, then the reward arrows as a "+N".
    Hook<int, int> initArrows;
    Hook<int, int> showArrows; ///< Used, of the total.
    Hook<PlayerInfo&> initTimeRound;
    Hook<bool> showLife; ///< Whether a heart breaks.
    Hook<engine::Vec3> showWind;
    Hook<bool> showBrokenScreen;
    /// A draw began at this screen position: the hint for a finger too high up. Connecting it also gives the
    /// hint its way out of the match.
    Hook<engine::Vec3> touchStart;
    Hook<> connectTips;
    Hook<> interruptTips;

    Hook<Next> showMiss;
    Hook<int, Next> showRingNum;
    Hook<Next> showTreasure;

    /// Shows the revive screen when its video is ready, and says whether it did.
    std::function<bool(ShootView&)> offerRelife;
    Hook<> showSuccess;
    Hook<> showFailure;
    Hook<> showShop;

    std::function<void(const PlayerInfo&, int seed)> matchBegin;
    std::function<void(int round, engine::Vec3 wind)> roundBegin;
    std::function<void(int score)> roundEnd;
    std::function<void()> matchEndRecord;
    std::function<void(ProBtnEnum)> button;
    /// A screen position as fractions of the screen.
    std::function<void(TouchStatus, bool touchUI, engine::Vec2)> touch;
    std::function<void(ProVec2, ProVec2)> aimMove;
};

/// What the player sees of a match. It sets up the field, the targets and the wind, connects the shooter to
/// the display and the recorder, starts each round, and shows what `ShootMediator` decides.
class ShootView final : public ABGroupKiln {
public:
    /// The screens and the recorder, for every match.
    static inline MatchScreens screens;

    void describe(engine::Fields& fields) override;

    void RegPlugin(ShootMediator& mediator, std::function<void()> camTrackDone,
                   std::function<bool()> calResult);
    /// Calls `finished` when everything is in place, before the first round starts. A level whose field
    /// rows are missing is abandoned, with no heart spent.
    void startLoad(std::function<void()> finished, const ProChallengeData& challengeCfg);
    /// Nocks the next arrow and shows the current round's targets.
    void NewRoundStart();
    /// Stops the input, the sounds, the recorder and the arrows. Always true.
    bool ForceQuitWork();

    void showCurrent(int score, int curArrow);
    void showLife(bool breakHeart);
    void showBrokenScreen(bool active);
    void showMiss(std::function<void()> next);
    void showRingNum(int score, std::function<void()> next);
    void showTreasure(std::function<void()> next);
    bool offerRelife();
    /// Opens the success or the failure screen, by the profile's match result.
    void ShowResult();

    void recordMatchBegin();
    void recordRoundEnd(int score);

    /// The shooter follows a tracked path, and the match waits for each banner.
    bool isTracking() const;
    /// Swaps the hand; the magnifier panel moves to the other side of the crosshair, its frame mirrored.
    void OnHandClick();
    /// The magnifier panel shows while `alpha` is above 0, that opaque (at most 1).
    void showAssistantView(float alpha);
    /// Puts the magnifier panel beside the crosshair's aim node, on the side away from the finger.
    void setAssistantViewPos(const engine::Node& scope);
    void showShopView();

    ShootMediator& mediator() const { return *mMediator; }
    static constexpr bool isFixedWindVersion() { return true; }

    engine::Ref<engine::Node> mTransShooter;
    engine::Ref<Shooter> shooter;
    std::shared_ptr<FieldManager> fieldMgr;
    /// The parent of the targets.
    engine::Ref<engine::Node> transTarget;

private:
    PlayerInfo& player() const;

    void loadScene(const std::string& name, const ProChallengeData& challengeCfg,
                   const ProFieldDataCfg& fieldCfg, const ProFieldShapeDataCfg& shapeCfg);
    void setUpShooter(const ProChallengeData& challengeCfg);
    void loadUI(const ProChallengeData& challengeCfg);
    void InitWind();
    void RoundStart();
    void RegisterUI();
    bool OnShootEnd();
    void AimCancel(bool enable);

    template <class... Args>
    void show(const MatchScreens::Hook<Args...>& hook, Args... args) {
        if (hook)
            hook(*this, std::move(args)...);
    }

    std::function<void()> sceneDone;
    std::vector<ProRoundFactorGCfg> round_cfg;
    engine::Ref<ShootMediator> mMediator;
    std::function<void()> trackCameraEvent;
    std::function<bool()> onCalResult;
    engine::Ref<engine::Node> btnCancel;      ///< The aim-cancel button.
    engine::Ref<engine::Node> btnShop;        ///< The equipment button.
    engine::Ref<engine::Node> rectTrans;      ///< The magnifier panel.
    engine::Ref<engine::RawImage> subEyeImg;  ///< What the magnifier camera sees.
    engine::Ref<engine::Image> subEyeBoader;  ///< The panel's frame.
    std::optional<engine::Vec3> _originalPos; ///< The panel's local position, when first read.
    bool cancelBound = false;                 ///< The cancel button's click is bound once.
};
