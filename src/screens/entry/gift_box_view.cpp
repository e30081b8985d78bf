/*
 * Updates the gift box after a match: it shows the code pieces held so far and, for a new level,
 * applies the reward of the level's row. Show is the entry point; it picks the animator state,
 * changes the profile and asks for a save. The piece that completes the set goes through grantBow,
 * which hides the next button until openBox brings it back. The piece count and the promised bow's
 * id live in the player's profile, so they carry over from one match to the next.
 */
#include "screens/entry/gift_box_view.h"

#include "data/data_core.h"
#include "data/profile/player_proxy.h"
#include "data/tables/proxies.h"
#include "engine/animation/animator.h"
#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "framework/quality/equip_type.h"
#include "gameplay/field/static_object_manager.h"

namespace {

/// The first bow that a box can hold; its picture is the first of `bowSprites`.
constexpr int firstBoxBow = 200;
// Bow ids advance by this much from one picture to the next.
constexpr int bowIdStep = 100;

} // namespace

void GiftBoxView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("btnOpen", btnOpen)("imgBow", imgBow)("CodesRoot", CodesRoot)("codes", codes)(
        "codeSprites", codeSprites)("bowSprites", bowSprites);
}

void GiftBoxView::awake() {
    if (auto* found = node().get<engine::Animator>())
        animator = *found;
}

void GiftBoxView::setBoxState(BoxState state) {
    if (animator)
        animator->setInteger("State", static_cast<int>(state));
}

void GiftBoxView::setReady() {
    if (animator)
        animator->setTrigger("Ready");
}

void GiftBoxView::setBowSprite(int bowId) {
    if (bowId < firstBoxBow || !imgBow)
        return;
    // Only whole hundreds count: 300 gives 3 - 2 = 1, and so does 350. The check above keeps the
    // difference from being negative when it is cast.
    const auto picture = static_cast<std::size_t>(bowId / bowIdStep - firstBoxBow / bowIdStep);
    if (picture < bowSprites.size())
        imgBow->sprite = bowSprites[picture];
}

void GiftBoxView::openBox() {
    // Hidden by grantBow; opening the box lets the player move on.
    if (btnNext)
        btnNext->node().setActive(true);
    setBoxState(BoxState::Open);
}

engine::Routine GiftBoxView::DelayOpenBox(float delay) {
    co_yield engine::Seconds{delay};
    setBoxState(BoxState::Open);
}

// The image and sprite come by value, so the suspended routine still has its own copies after
// winCode returns.
engine::Routine GiftBoxView::DelayResetCodeImg(float delay, engine::Ref<engine::Image> img,
                                               std::shared_ptr<engine::Sprite> sprite) {
    co_yield engine::Seconds{delay};
    // The image may have gone during the wait.
    if (!img)
        co_return;
    // The animation is stopped before the old picture returns, or a later frame could replace it
    // again.
    engine::tween::cancel(img->node());
    img->sprite = std::move(sprite);
}

bool GiftBoxView::Show(const PlayerShootParam& param, engine::Ref<engine::Button> nextBtn) {
    node().setActive(true);
    btnNext = std::move(nextBtn);
    const auto* levels = Proxy<QV::Data::ChallengeProxy>();
    const ProChallengeData* row = levels ? levels->get(param.level) : nullptr;
    PlayerProxy* player = RuntimeProxy<PlayerProxy>();
    if (!row || !player)
        return false;
    const int bow = player->RewardBowId();
    const int pieces = player->RewardCodeCount();
    // With 3 pieces, codes 0, 1 and 2 show and the rest are hidden; a piece won in this match is
    // not counted yet.
    for (std::size_t k = 0; k < codes.size(); ++k)
        if (codes[k])
            codes[k]->node().setActive(static_cast<int>(k) < pieces);
    // A level that is not new only shows the pieces; the profile is neither changed nor saved.
    if (!param.isNewLevel) {
        setBoxState(BoxState::Code);
        return true;
    }
    const auto* bows = Proxy<QV::Data::BowCfgProxy>();
    const bool bowKnown = bows && bows->get(bow);
    switch (row->RewardType) {
    case Enum_RewardType::Code:
        setBoxState(BoxState::Code);
        // The old count is the zero-based index of the new piece: with 2 held, codes[2] appears as
        // the third.
        winCode(pieces);
        // From 3 pieces the count becomes 4. From 4, the test 5 < 5 fails and grantBow takes over,
        // which sets the count back to 0.
        if (pieces + 1 < CodeCountPerBox)
            player->setRewardCodeCount(pieces + 1);
        else if (!grantBow(bow))
            return false;
        break;
    case Enum_RewardType::GiftBox:
        setBoxState(BoxState::Get);
        // The bow is only promised here; grantBow hands it over when the pieces are complete.
        player->setRewardBowId(row->RewardBow);
        break;
    case Enum_RewardType::None:
        // This level adds nothing, so the pieces are shown only if the promised bow is in the
        // table.
        if (!bowKnown)
            return false;
        setBoxState(BoxState::Code);
        break;
    }
    // The false returns above leave before this, so they request no save.
    player->asyncSave();
    return true;
}

void GiftBoxView::winCode(int pieces) {
    if (pieces < 0 || pieces >= static_cast<int>(codes.size()) || !codes[pieces])
        return;
    const engine::Ref<engine::Image>& piece = codes[pieces];
    piece->node().setActive(true);
    // Kept before the animation starts changing the sprite, so that DelayResetCodeImg can put it
    // back.
    std::shared_ptr<engine::Sprite> before = piece->sprite;
    engine::tween::sprites(*piece, codeSprites, CodeFrameSeconds);
    startRoutine(DelayResetCodeImg(CodeWinSeconds, piece, std::move(before)));
}

bool GiftBoxView::grantBow(int bowId) {
    const auto* bows = Proxy<QV::Data::BowCfgProxy>();
    PlayerProxy* player = RuntimeProxy<PlayerProxy>();
    // Tested before anything changes, so a false return leaves the profile, buttons and bow as
    // they were.
    if (!bows || !bows->get(bowId) || !player)
        return false;
    if (btnOpen) {
        const engine::Ref<GiftBoxView> self(*this);
        btnOpen->onClick.add([self] {
            if (self)
                self->openBox();
        });
    }
    if (btnNext)
        btnNext->node().setActive(false);
    player->addNewEquip(bowId, EquipType::Bow);
    player->switchCurrentEquip(bowId, EquipType::Bow);
    // The next match loads the new bow in place of the one kept across scenes.
    if (StaticObjectManager::goBow) {
        StaticObjectManager::goBow->destroy();
        StaticObjectManager::goBow = {};
    }
    // The promise and, below, the pieces are cleared together, so collecting starts again from
    // nothing.
    player->setRewardBowId(0);
    setReady();
    setBowSprite(bowId);
    player->setRewardCodeCount(0);
    return true;
}
