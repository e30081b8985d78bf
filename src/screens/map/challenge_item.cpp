/*
 * Dresses a level button by comparing its ID with the player's maxlevel plus one, then picks an
 * animator state from the reward type and the GameMediator flags. ConfigureCellData does this
 * afresh for a button that is given another level. When a popup should open by itself, touches go
 * off and a timed routine returns them, clears the flags and acts as a click. That routine, a
 * reconfigure, disabling and destruction share releaseInput, so the touches come back once.
 */
#include "screens/map/challenge_item.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "engine/animation/animator.h"
#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "framework/scene/eveny_system_helper.h"
#include "screens/entry/enter_view.h"
#include "screens/lobby/game_mediator.h"
#include "screens/settings/rate_mgr.h"

#include <fmt/format.h>

namespace {

void show(const engine::Ref<engine::Node>& node, bool shown) {
    if (node)
        node->setActive(shown);
}

} // namespace

void ChallengeItem::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("text", text)("Bg", Bg)("Current", Current)("passImg", passImg)("newImg", newImg);
    fields("StarRoot", StarRoot)("Star2", Star2)("Star3", Star3)("GiftBox", GiftBox)("Code", Code);
    fields("sprCodeOn", sprCodeOn)("sprCodeOff", sprCodeOff);
}

void ChallengeItem::awake() {
    if (auto* animator = node().get<engine::Animator>())
        mAnimator = *animator;
    if (auto* button = node().get<engine::Button>()) {
        btn = *button;
        btn->onClick.add([this] { OnClick(); });
    }
}

void ChallengeItem::ConfigureCellData(const ProChallengeData& challengeData) {
    // A button given another level drops the popup that its last level was waiting for.
    stopAllRoutines();
    // Must follow the stop: the stopped routine can no longer return the touches itself, and they
    // would stay off.
    releaseInput();
    challengeCfg = challengeData;
    const PlayerProxy* player = RuntimeProxy<PlayerProxy>();
    const int maxlevel = player ? player->maxlevel() : 0;
    // With maxlevel 10 the current level is ID 11, IDs up to 10 count as won and 12 upwards are
    // locked. Without a player, level 1 is current.
    const int current = maxlevel + 1;
    const int id = challengeData.ID;
    if (text)
        text->text = fmt::format("{}", id);
    show(Current, false);
    if (Code)
        Code->node().setActive(challengeData.RewardType == Enum_RewardType::Code);
    show(GiftBox, false);

    State state = State::None;
    bool delayedPopup = false;
    if (id == current) {
        if (btn)
            btn->interactable = true;
        if (Bg)
            Bg->sprite = passImg;
        showCodeIcon(true);
        show(StarRoot, false);
        show(Current, true);
        // The gift box case is left to the block below, so one call asks for a delayed popup at
        // most once.
        if (GameMediator::IsNewLevel && !GameMediator::IsShowGiftBoxAnim) {
            state = challengeData.RewardType == Enum_RewardType::GiftBox ? State::ShowBox
                    : challengeData.RewardType == Enum_RewardType::Code  ? State::ShowCode
                                                                         : State::Show;
            if (GameMediator::IsEnterNextLevel) {
                DelayShowEnter(EnterNextLevelDelay);
                delayedPopup = true;
            }
        }
    } else if (id > current) {
        if (btn)
            btn->interactable = false;
        if (Bg)
            Bg->sprite = newImg;
        showCodeIcon(false);
        show(StarRoot, false);
    } else {
        if (btn)
            btn->interactable = true;
        if (Bg)
            Bg->sprite = passImg;
        showCodeIcon(true);
        show(StarRoot, true);
        if (GameMediator::IsNewLevel && id == maxlevel)
            state = State::Star;
    }
    if (GameMediator::IsShowGiftBoxAnim) {
        if (id == current) {
            DelayShowEnter(GiftBoxEnterDelay);
            delayedPopup = true;
            state = State::ShowBox;
        } else if (id > current && id < maxlevel + CodeLightSpan) {
            // The icons light in a row: with maxlevel 10, IDs 12 to 16 switch to ShowCode after
            // 0.2, 0.4 and so on up to 1.0 seconds.
            startRoutine(DelaySetState(static_cast<float>(id - current) * CodeLightStep, State::ShowCode));
        }
    }
    // A pending popup keeps the flags up until it opens, so buttons configured meanwhile still see
    // them. Otherwise the current level's button uses them up here.
    if (id == current && !delayedPopup)
        resetFlags();
    showMedal(player ? player->getMedal(id) : ShootPhase::None);
    setState(state);
}

void ChallengeItem::showCodeIcon(bool reachable) {
    if (Code)
        Code->sprite = reachable ? sprCodeOn : sprCodeOff;
}

// Called after StarRoot is set for the level's branch, so a won level without a medal has its
// stars hidden again here.
void ChallengeItem::showMedal(ShootPhase medal) {
    switch (medal) {
    case ShootPhase::Gold:
        show(Star2, true);
        show(Star3, true);
        break;
    case ShootPhase::Silver:
        show(Star2, true);
        show(Star3, false);
        break;
    case ShootPhase::Copper:
        show(Star2, false);
        show(Star3, false);
        break;
    default: show(StarRoot, false); break;
    }
}

void ChallengeItem::OnClick() {
    if (challengeCfg)
        EnterView::Show(*challengeCfg, itemworker, nullptr);
}

void ChallengeItem::DelayShowEnter(float delay) {
    // Disable and Enable must pair up, so a request made while one is pending does not switch the
    // touches off twice.
    if (!enterPending) {
        EvenySystemHelper::Disable();
        enterPending = true;
    }
    startRoutine(DelayShowEnterView(delay));
}

engine::Routine ChallengeItem::DelayShowEnterView(float delay) {
    co_yield engine::Seconds{delay};
    // Touches come back before the popup opens. This also clears enterPending, so a later
    // onDisable has nothing left to return.
    releaseInput();
    resetFlags();
    // The rate prompt's callback can outlive this button, so it tests a reference before clicking.
    // A false result means that no prompt took over, and the popup opens at once.
    const engine::Ref<ChallengeItem> self(*this);
    const int id = challengeCfg ? challengeCfg->ID : 0;
    if (!RateMgr::Instance().CheckAndShowRateView(id, [self] {
            if (self)
                self->OnClick();
        }))
        OnClick();
}

engine::Routine ChallengeItem::DelaySetState(float delay, State state) {
    if (delay > 0.01F)
        co_yield engine::Seconds{delay};
    setState(state);
}

void ChallengeItem::setState(State state) {
    shownState = state;
    if (mAnimator)
        mAnimator->setInteger("State", static_cast<int>(state));
}

void ChallengeItem::resetFlags() {
    GameMediator::IsEnterNextLevel = false;
    GameMediator::IsShowGiftBoxAnim = false;
}

void ChallengeItem::releaseInput() {
    if (!enterPending)
        return;
    enterPending = false;
    EvenySystemHelper::Enable();
}

void ChallengeItem::onDisable() {
    // The wait dies with the button's activity; the touches must not die with it.
    releaseInput();
}

void ChallengeItem::onDestroy() {
    releaseInput();
}
