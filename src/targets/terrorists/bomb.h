#pragma once

#include "engine/scene/component.h"

/// A blast's sprite: it fades away, a little each frame, and then its node is destroyed.
class Bomb final : public engine::Component {
public:
    /// The alpha that it loses each frame.
    static constexpr float fadeStep = 0.05f;

private:
    void start() override;
    engine::Routine fade();
};
