#pragma once

#include "engine/scene/component.h"

/// Fades the sprite of its node away, and then destroys the node.
class Bomb final : public engine::Component {
private:
    void start() override;
    engine::Routine fade();
};
