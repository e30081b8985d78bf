/*
 * Fills a popup with the added amount and an arrow or heart icon, triggers its animation, and runs
 * the caller's callback after showSeconds.
 */
#include "screens/hud/arrow_reward_view.h"

#include "engine/animation/animator.h"
#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "framework/util/utils.h"

#include <string>

void ArrowRewardView::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("txtNum", txtNum)("imgIcon", imgIcon)("animator", animator)("sprArrow", sprArrow)("sprHeart",
                                                                                             sprHeart);
}

void ArrowRewardView::show(int added, std::function<void()> onComplete, bool heart) {
    if (txtNum)
        txtNum->text = std::to_string(added);
    node().setActive(true);
    if (imgIcon) {
        imgIcon->sprite = heart ? sprHeart : sprArrow;
        // Follows the sprite change because the native size comes from the sprite.
        imgIcon->setNativeSize();
    }
    if (animator)
        animator->setTrigger("Show");
    // ArrowCountInfo refreshes its text through this callback, so its number changes about 0.67
    // seconds after the popup appears. The callback is moved into the delayed call because it must
    // outlive show.
    engine::tween::delayedCall(node(), showSeconds,
                               [done = std::move(onComplete)] { QV::Util::Utils::SafeInvoke(done); });
}
