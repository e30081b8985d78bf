/*
 * Shows the arrows left as total minus used. When the total changes, the count stays on the old
 * total until the reward popup's callback refreshes it.
 */
#include "screens/hud/arrow_count_info.h"

#include "engine/assets/fields.h"
#include "engine/ui/graphics/text.h"
#include "screens/hud/arrow_reward_view.h"

#include <string>

void ArrowCountInfo::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("txtArrowNum", txtArrowNum)("rewardView", rewardView);
}

void ArrowCountInfo::Init(int used, int total, int reward) {
    // Leaving the reward out makes showCurrentArrow see a change: a total of 12 with reward 2
    // starts from 10, then pops up 2.
    mTotal = total - reward;
    mCur = used;
    showCurrentArrow(used, total);
}

void ArrowCountInfo::showCurrentArrow(int used, int total) {
    mCur = used;
    // Runs before mTotal changes, so newly used arrows count at once against the old total.
    refreshArrow();
    const int previous = std::exchange(mTotal, total);
    if (total == previous)
        return;
    if (rewardView)
        rewardView->show(
            total - previous,
            [self = engine::Ref<ArrowCountInfo>(*this)] {
                if (self)
                    self->refreshArrow();
            },
            false);
    else
        refreshArrow();
}

void ArrowCountInfo::refreshArrow() {
    if (txtArrowNum)
        txtArrowNum->text = std::to_string(mTotal - mCur);
}
