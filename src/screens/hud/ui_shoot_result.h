#pragma once

#include "engine/scene/component.h"

#include <functional>

namespace engine {
class Animation;
class Text;
} // namespace engine

/// The banner that calls out a shot: its score, a miss, or treasure. Each calls back when its clip ends.
class UIShootResult final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Shows nothing and never calls back for a negative score or without the score text.
    void showRingNum(int score, std::function<void()> done);
    /// Shows nothing and never calls back without the miss text.
    void showMiss(std::function<void()> done);
    void showTreasure(int kind, std::function<void()> done);

private:
    void show(bool score, bool miss, bool treasure, std::function<void()> done);

    engine::Ref<engine::Animation> animCtrl;
    engine::Ref<engine::Text> txt_BM_Result;
    engine::Ref<engine::Text> txt_Miss_Result;
    engine::Ref<engine::Node> goTreasure;
    engine::Ref<engine::Node> goScore;
};
