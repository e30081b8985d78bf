#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

/// The score panel of a match: the score, the level, and a bar whose copper, silver and gold marks light up
/// and spin once the score reaches them.
class ScoreInfo final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Places the marks along the bar by their share of the top score, and empties the bar.
    void init(int lowScore, int topScore, int copperScore, int silverScore, int goldScore, int levelNum);
    /// The text shows the whole score; the bar stops at the top one.
    void showCurrentScore(int score);

private:
    /// The narrowest the bar is drawn, so that an empty bar still shows its rounded ends.
    static constexpr float default_len = 20;
    static constexpr float growSeconds = 0.5f;
    static constexpr float lightDelay = 0.2f;
    static constexpr float spinDegrees = 1800;
    static constexpr float spinSeconds = 1;
    /// A turn of whole circles ends a little off zero.
    static constexpr float spinRestTolerance = 1e-3f;

    engine::Routine growBar(float target);
    void setBarWidth(float length);
    void lightMark(engine::Image& mark);

    engine::Ref<engine::Text> topLowScore;
    engine::Ref<engine::Text> bottomTopScore;
    engine::Ref<engine::Text> curScore;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Image> progress_highlight_1;
    engine::Ref<engine::Image> progress_highlight_2;
    engine::Ref<engine::Image> copper;
    engine::Ref<engine::Image> silver;
    engine::Ref<engine::Image> gold;
    engine::Ref<engine::Text> level;
    std::shared_ptr<engine::Sprite> sprLightStar;

    float curProgress = 0;
    int mTopScore = 0;
    int mCopperScore = 0;
    int mSilverScore = 0;
    int mGoldScore = 0;
    /// The bar's width in the template, less the narrowest it is drawn.
    float InitedProgressLen = 0;
    engine::RoutineHandle growing;
};
