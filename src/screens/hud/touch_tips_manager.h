#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <functional>

namespace engine {
class Image;
class Text;
} // namespace engine

/// The hint that blinks when a finger goes down in the upper half of the screen, where drawing does not
/// start.
class TouchTipsManager final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// `position` in screen pixels from the bottom left.
    void tryShowTips(engine::Vec2 position);
    /// Hides the hint soon after its next step.
    void interrupt() { bInterrupt = true; }

    std::function<void()> doQuitWork;

private:
    static constexpr float blinkSeconds = 0.5f;
    static constexpr int blinkCount = 4;
    static constexpr float dimAlpha = 0.5f;
    static constexpr float interruptedHideDelay = 0.1f;
    static constexpr int tipsTextId = 3;

    void awake() override;
    engine::Routine blink(float stepSeconds);
    float screenHeight();
    void hide();

    engine::Ref<engine::Image> touchTipsRect;
    engine::Ref<engine::Text> txtTips;
    bool isAnimated = false;
    bool bInterrupt = false;
    float _screenHeight = -1;
};
