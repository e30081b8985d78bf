#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <memory>

namespace engine {
class Animator;
class Image;
class Sprite;
class Text;
} // namespace engine

/// The popup that shows how many arrows, or lives, were just added.
class ArrowRewardView final : public engine::Component {
public:
    /// How long the popup shows before the counter takes the new number.
    static constexpr float showSeconds = 0.67f;

    void describe(engine::Fields& fields) override;

    void show(int added, std::function<void()> onComplete, bool heart);

private:
    engine::Ref<engine::Text> txtNum;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<engine::Sprite> sprArrow;
    std::shared_ptr<engine::Sprite> sprHeart;
};
