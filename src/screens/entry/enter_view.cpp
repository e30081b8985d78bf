/*
 * Opens the level-entry popup and runs its gift. Show loads one of two templates, instantiates it
 * and hands the level and callbacks to showEnterView, which clears the last gift and then
 * refreshes the lock and the progress row. The level's number decides whether the gift is locked,
 * free or tied to an ad, while the player's luck-out level decides the pictures and the size of
 * the reward. Taking the gift stores the reward in PlayerInfo and sets isAdClicked, which the play
 * click passes on to the profile.
 */
#include "screens/entry/enter_view.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/animation/animator.h"
#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/util/utils.h"
#include "gameplay/match/player_info.h"
#include "screens/overlays/popup_closing.h"
#include "screens/settings/network_tip_view.h"
#include "sdk/ad_placements.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

/// The most extra arrows that one gift gives.
constexpr int mostRewardArrows = 3;
/// The lit arrows of the progress row; the gift is the fourth.
constexpr int progressSteps = 3;

// For a Ref to a Node the non-template overload below is the better match, and it switches the
// node itself.
template <class Shown>
void setShown(const engine::Ref<Shown>& shown, bool active) {
    if (shown)
        shown->node().setActive(active);
}

void setShown(const engine::Ref<engine::Node>& shown, bool active) {
    if (shown)
        shown->setActive(active);
}

/// The levels that give the gift without the ad.
bool freeGift(int id) {
    // The upper bound is excluded: levels 12, 13 and 14 are free, 15 is not.
    return id >= EnterView::LuckOutUnlockLevel && id < EnterView::LuckOutUnFreeLevel;
}

} // namespace

EnterView* EnterView::Show(const ProChallengeData& level, LoadScene loadScene,
                           std::function<void()> onClosed) {
    const char* asset = level.ConstraintType == Enum_ConstraintType::TimeRound ? HeartAsset : Asset;
    auto popup = ResLoaderMgr::Instance().Load<engine::Template>(asset, cachedPrefab);
    if (!popup) {
        engine::log::error("The level popup \"{}\" is missing", asset);
        return nullptr;
    }
    EnterView* view = engine::instantiate(popup).getInChildren<EnterView>();
    if (!view) {
        engine::log::error("The level popup \"{}\" has no EnterView", asset);
        return nullptr;
    }
    // On either null return above, neither callback has been stored or run.
    view->showEnterView(level, std::move(loadScene), std::move(onClosed));
    return view;
}

void EnterView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("StageNum", StageNum)("btnClose", btnClose)("btnPlay", btnPlay)("btnAd", btnAd)(
        "goBoxAndGift", goBoxAndGift)("goBoxLocked", goBoxLocked)("goProgressRoot", goProgressRoot)(
        "imgGift", imgGift)("imgProgress", imgProgress)("sprGiftIcons", sprGiftIcons)("imgArrows", imgArrows)(
        "sprArrowOnIcons", sprArrowOnIcons)("progressAni", progressAni)("imgArrowAni", imgArrowAni);
}

void EnterView::start() {
    // Each handler holds a Ref and tests it when the click comes, so a popup that has gone by then
    // is not called.
    const engine::Ref<EnterView> self(*this);
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (EnterView::*action)()) {
        if (button)
            button->onClick.add([self, action] {
                if (self)
                    (self.get()->*action)();
            });
    };
    bind(btnClose, &EnterView::CloseSelf);
    bind(btnPlay, &EnterView::onBtnPlayClick);
    bind(btnAd, &EnterView::onBtnAdClick);
}

engine::Animator* EnterView::mAnimator() {
    // Looked up on first use and remembered; while the node has no Animator, each call looks again
    // and gives null.
    if (!_mAnimator)
        if (auto* found = node().get<engine::Animator>())
            _mAnimator = *found;
    return _mAnimator.get();
}

PlayerProxy* EnterView::pProxy() {
    // A null answer is not kept, so a later call can still find the profile.
    if (!_pProxy)
        _pProxy = RuntimeProxy<PlayerProxy>();
    return _pProxy;
}

int EnterView::luckOutLevel() {
    const PlayerProxy* player = pProxy();
    // Without a profile the level counts as 0: no arrow is lit and rewardArrowCnt gives 1.
    return player ? player->LuckOutLevel() : 0;
}

void EnterView::showEnterView(const ProChallengeData& level, LoadScene loadScene,
                              std::function<void()> onClosed) {
    isAdClicked = false;
    // The reward lives outside the popup, so arrows from a gift taken in an earlier popup would
    // still stand if this were not zeroed.
    PlayerInfo::rewardArrowCnt = 0;
    _closed = std::move(onClosed);
    if (StageNum)
        StageNum->text = fmt::format("STAGE {}", level.ID);
    _challenge = level;
    _loadScene = std::move(loadScene);
    // Reads _challenge, so the level has to be stored first.
    refreshLock();
    refreshProgressView();
}

void EnterView::refreshLock() {
    const bool locked = _challenge.ID < LuckOutUnlockLevel;
    if (engine::Animator* animator = mAnimator())
        animator->setBool("IsLocked", locked);
    setShown(goBoxAndGift, !locked);
    setShown(goProgressRoot, !locked);
    setShown(goBoxLocked, locked);
    // On free levels play stays hidden until the gift is taken; onBtnAdClick then shows it.
    setShown(btnPlay, !freeGift(_challenge.ID));
}

int EnterView::rewardArrowCnt() {
    // Luck-out level 1 gives min(2, 3) = 2 arrows; level 5 gives min(6, 3) = 3.
    return std::min(luckOutLevel() + 1, mostRewardArrows);
}

EnterView::GiftState EnterView::giftState() const {
    if (_challenge.ID < LuckOutUnlockLevel)
        return GiftState::Locked;
    return freeGift(_challenge.ID) ? GiftState::Free : GiftState::Normal;
}

void EnterView::refreshProgressView() {
    const int level = luckOutLevel();
    // Each level after the first fills half the bar: level 1 gives 0, level 2 gives 0.5 and level
    // 3 gives 1.
    if (imgProgress)
        imgProgress->fillAmount = static_cast<float>(level - 1) * 0.5f;
    // Held between 0 and 2 to serve as an index, so level 3 and above use the third icon; a
    // shorter list leaves the picture as it is.
    const int shown = std::clamp(level, 0, progressSteps - 1);
    if (imgGift && shown < static_cast<int>(sprGiftIcons.size()))
        imgGift->sprite = sprGiftIcons[shown];
    const bool waiting = level < progressSteps;
    // At level 0 only the highlighted arrow shows, at 1 and 2 both animated parts do, and from 3
    // on neither.
    setShown(progressAni, level == 1 || level == 2);
    setShown(imgArrowAni, waiting);
    const auto litArrow = [this](int k) {
        // A position past the end of the list gives a null sprite instead of an outside read.
        return k < static_cast<int>(sprArrowOnIcons.size()) ? sprArrowOnIcons[k] : nullptr;
    };
    if (waiting && imgArrowAni)
        imgArrowAni->sprite = litArrow(shown);
    for (int k = 0; k < static_cast<int>(imgArrows.size()); ++k) {
        engine::Image* arrow = imgArrows[k].get();
        if (!arrow)
            continue;
        // At level 1, arrow 0 gets its lit picture and arrow 1 the highlight. At level 3, arrows 0
        // to 2 are lit and waiting is false, so no highlight is placed.
        if (k < level)
            arrow->sprite = litArrow(k);
        if (waiting && k == level) {
            // The next arrow to light: the highlight and the lit picture move onto it.
            const auto* place = arrow->node().get<engine::RectTransform>();
            if (!place)
                continue;
            if (auto* lighting = imgArrowAni ? imgArrowAni->node().get<engine::RectTransform>() : nullptr)
                lighting->setAnchoredPosition(place->anchoredPosition());
            if (progressAni)
                progressAni->setAnchoredPosition(place->anchoredPosition());
        }
    }
}

void EnterView::onBtnAdClick() {
    // A true answer ends the click before the animator, the flag or the reward is touched.
    if (NetworkTipView::CheckAndShow())
        return;
    if (engine::Animator* animator = mAnimator())
        animator->setTrigger("OpenGift");
    // On a locked level the click ends with the animator's trigger: no reward is stored and the
    // button stays.
    if (_challenge.ID < LuckOutUnlockLevel)
        return;
    isAdClicked = true;
    setShown(btnAd, false);
    PlayerInfo::rewardArrowCnt = rewardArrowCnt();
    // refreshLock hid play on free levels, so taking the gift has to bring it back; on later
    // levels it was visible all along and the ad is requested instead.
    if (freeGift(_challenge.ID))
        setShown(btnPlay, true);
    else
        AdPlacements::ShowLuckOut();
}

void EnterView::onBtnPlayClick() {
    // The flag tells the profile whether the gift was taken in this popup.
    if (PlayerProxy* player = pProxy(); player && player->HasHeart())
        player->EnterLevelWithLuckOut(isAdClicked);
    QV::Util::Utils::SafeInvoke(_loadScene, _challenge);
}

void EnterView::CloseSelf() {
    // The callback runs first, before this popup is handed to closePopup.
    QV::Util::Utils::SafeInvoke(_closed);
    closePopup(*this);
}
