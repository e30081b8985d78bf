#pragma once

#include "engine/scene/component.h"

/// Starts the first clip of its node's animation, once, after a delay.
class AnimationExt final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Holds the delay.
    bool IsPause = false;

private:
    void start() override;
    engine::Routine playAfterDelay();

    float speed = 1;
    float delay = 0;
    float normalizedTime = 0;
};
