#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Animation;
class Image;
class Text;
} // namespace engine

/// The score that floats up from where an arrow hit.
class ScoreAnim final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Only moves there when the score is not positive.
    void showScore(int score, bool headShot, engine::Vec3 position);

private:
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Image> imgHeadShot;
    engine::Ref<engine::Animation> anim;
    engine::Color Color_Head{0.384f, 0.886f, 0, 0};
    engine::Color Color_Body{0.753f, 0.878f, 0.647f, 0};
};
