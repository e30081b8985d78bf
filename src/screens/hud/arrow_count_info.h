#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}
class ArrowRewardView;

/// The arrows left in a match. Arrows added during the match pop up first, and the count follows.
class ArrowCountInfo final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// `reward` of the total are shown as added.
    void Init(int used, int total, int reward);
    void showCurrentArrow(int used, int total);
    /// Shows the count as it is now.
    void refreshArrow();

private:
    engine::Ref<engine::Text> txtArrowNum;
    engine::Ref<ArrowRewardView> rewardView;
    int mTotal = 0;
    int mCur = 0; ///< Arrows used.
};
