/*
 * The public calls set what text they need and hand over to show, which switches the parts on or
 * off, plays the first clip and calls back after the seconds that SafePlayFirst returns.
 */
#include "screens/hud/ui_shoot_result.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/text.h"
#include "framework/scene/kiln_anim_utility.h"
#include "framework/util/utils.h"

#include <string>

namespace {
void showIf(engine::Node* node, bool shown) {
    if (node)
        node->setActive(shown);
}
} // namespace

void UIShootResult::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("animCtrl", animCtrl)("txt_BM_Result", txt_BM_Result)("txt_Miss_Result", txt_Miss_Result);
    fields("goTreasure", goTreasure)("goScore", goScore);
}

void UIShootResult::showRingNum(int score, std::function<void()> done) {
    // Tested before anything changes, so a refused call leaves the banner as it was. A score of 0
    // passes.
    if (!txt_BM_Result || score < 0)
        return;
    txt_BM_Result->text = std::to_string(score);
    show(true, false, false, std::move(done));
}

void UIShootResult::showMiss(std::function<void()> done) {
    if (!txt_Miss_Result)
        return;
    show(false, true, false, std::move(done));
}

void UIShootResult::showTreasure(int /*kind*/, std::function<void()> done) {
    show(false, false, true, std::move(done));
}

void UIShootResult::show(bool score, bool miss, bool treasure, std::function<void()> done) {
    showIf(txt_BM_Result ? &txt_BM_Result->node() : nullptr, score);
    showIf(txt_Miss_Result ? &txt_Miss_Result->node() : nullptr, miss);
    showIf(goTreasure.get(), treasure);
    // A miss keeps goScore on as well; only treasure turns it off.
    showIf(goScore.get(), !treasure);
    const float seconds = KilnAnimUtility::SafePlayFirst(animCtrl.get());
    // The callback is moved into the delayed call, which has to own it because show returns before
    // the clip is over.
    engine::tween::delayedCall(node(), seconds,
                               [done = std::move(done)] { QV::Util::Utils::SafeInvoke(done); });
}
