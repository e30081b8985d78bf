/*
 * Shows the lives and the time left in the current round. Init binds the player data and starts a
 * routine that reads it afresh each frame, so a new round or start time needs no further call for
 * the clock. Lives are not polled: they change on screen through ShowLife.
 */
#include "screens/hud/time_round_info.h"

#include "engine/animation/animation.h"
#include "engine/assets/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/rect_transform.h"
#include "framework/boot/kiln_facade.h"
#include "framework/boot/u_message.h"
#include "framework/scene/kiln_anim_utility.h"
#include "framework/scene/kiln_utils.h"
#include "gameplay/match/player_info.h"
#include "screens/hud/arrow_reward_view.h"

#include <algorithm>
#include <string>

void TimeRoundInfo::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("txtLifeNum", txtLifeNum)("txtTime", txtTime)("transTimeProgress", transTimeProgress);
    fields("rewardView", rewardView)("heartBreakAnim", heartBreakAnim);
}

void TimeRoundInfo::start() {
    // The full width, which showTime scales by, has to be read before showTime first shrinks the
    // bar.
    if (const auto* bar = transTimeProgress ? transTimeProgress->get<engine::RectTransform>() : nullptr)
        progressMaxWidth = bar->rect().size().x;
}

void TimeRoundInfo::Init(std::shared_ptr<PlayerInfo> player) {
    mPlayerInfo = std::move(player);
    IsPause = false;
    if (!mPlayerInfo)
        return;
    // Starting from the initial lives makes the first ShowLife pop up just those added beyond
    // them.
    mTotal = mPlayerInfo->initedLife;
    ShowLife();
    // A second Init replaces the running clock, so that two do not run side by side.
    stopRoutine(clock);
    clock = startRoutine(updateTime());
}

void TimeRoundInfo::ShowLife() {
    if (!mPlayerInfo)
        return;
    mCur = mPlayerInfo->curLife;
    // Drawn with the old total first. With 1 life lost and a total going from 3 to 5, the text
    // reads 2, and then 4 once the reward view calls back.
    redrawLife();
    const int previous = std::exchange(mTotal, mPlayerInfo->totalLife());
    if (mTotal <= previous)
        return;
    if (rewardView)
        rewardView->show(
            mTotal - previous,
            [self = engine::Ref<TimeRoundInfo>(*this)] {
                if (self)
                    self->redrawLife();
            },
            true);
    else
        redrawLife();
}

void TimeRoundInfo::redrawLife() {
    if (txtLifeNum)
        txtLifeNum->text = std::to_string(std::max(0, mTotal - mCur));
}

void TimeRoundInfo::ShowHeartBreak() {
    if (!heartBreakAnim)
        return;
    engine::Node& shown = heartBreakAnim->node();
    shown.setActive(true);
    heartBreakAnim->rewind();
    const float seconds = KilnAnimUtility::SafePlayFirst(heartBreakAnim.get());
    engine::tween::delayedCall(node(), seconds, [hidden = engine::Ref<engine::Node>(shown)] {
        if (hidden)
            hidden->setActive(false);
    });
}

engine::Routine TimeRoundInfo::updateTime() {
    while (true) {
        // Yielding at the top makes each continue below wait for a frame instead of spinning.
        co_yield engine::nextFrame;
        const PlayerInfo& player = *mPlayerInfo;
        const auto round = static_cast<std::size_t>(player.curRound);
        // A negative curRound turns into a huge index, so the size check covers both ends.
        if (player.startTime <= 0 || IsPause || round >= player.roundIntervals.size() ||
            player.roundIntervals[round] <= 0)
            continue;
        const float interval = player.roundIntervals[round];
        float left = player.startTime + interval - engine::time::now();
        if (left < 0) {
            KilnFacade::Instance().SendNotification(UMessage::RoundTimeUp);
            left = 0;
        }
        showTime(left, interval);
    }
}

void TimeRoundInfo::showTime(float left, float interval) {
    // With 17.5 s left of 30, the text reads 17 and the bar takes about 58% of its full width.
    if (txtTime)
        txtTime->text = std::to_string(static_cast<int>(left));
    KilnUtils::Set_Width(transTimeProgress.get(), std::clamp(left / interval, 0.f, 1.f) * progressMaxWidth);
}
