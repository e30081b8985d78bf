#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/node.h"

namespace engine {
class Template;
}

/// Swaps a prop in a scene for its destroyed version when it is clicked or knocked.
class IIIDB_Destroyer final : public engine::Component,
                              public engine::ClickListener,
                              public engine::CollisionListener {
public:
    void describe(engine::Fields& fields) override;

    void onMouseDown() override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    /// Once: the destroyed version takes the prop's place, turn and scale, and the prop goes.
    void destroyNow();

    bool destroyOnClick = true;
    bool destroyOnCollision = true;
    std::shared_ptr<engine::Template> destroyedVersion;
    bool done = false;
};
