#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace engine {
class Animation;
class Text;
} // namespace engine
class ArrowRewardView;
class PlayerInfo;

/// The lives and the round clock of a time-round match.
class TimeRoundInfo final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Binds the match and starts the round clock, which runs for the rest of the match.
    void Init(std::shared_ptr<PlayerInfo> player);
    /// Lives added since the last call pop up first. The number shown never goes below 0.
    void ShowLife();
    void ShowHeartBreak();

    /// Holds the clock where it is.
    bool IsPause = false;

private:
    void start() override;
    /// Each frame while a round's clock runs: the seconds left, and "RoundTimeUp" when they run out. A round
    /// that has no interval has no clock.
    engine::Routine updateTime();
    void showTime(float left, float interval);
    void redrawLife();

    engine::Ref<engine::Text> txtLifeNum;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Node> transTimeProgress;
    engine::Ref<ArrowRewardView> rewardView;
    engine::Ref<engine::Animation> heartBreakAnim;
    float progressMaxWidth = 0;
    std::shared_ptr<PlayerInfo> mPlayerInfo;
    int mTotal = 0;
    int mCur = 0; ///< Lives lost.
    engine::RoutineHandle clock;
};
