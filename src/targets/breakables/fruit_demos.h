#pragma once

#include "engine/scene/node.h"

/// Spins the `ExplodingFruit` of its node, and puts it together again after each burst.
class DemoFruit final : public engine::Component {
public:
    enum class State { ShowingFruit, ExplodingFruit };

    void Explode(engine::Vec3 force);

private:
    void awake() override;
    void update() override;

    State state = State::ShowingFruit;
    engine::Vec3 rotationAxis{0};
    float rotationSpeed = 0; ///< Degrees a second.
};

/// Breaks the `BreakFruit` of its node when the screen is touched.
class ShootFruit final : public engine::Component {
private:
    void update() override;
};
