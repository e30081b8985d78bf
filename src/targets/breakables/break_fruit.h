#pragma once

#include "targets/motion/animation_player.h"

/// Releases a hidden set of pieces with a blast from its own middle.
class BreakFruit final : public AnimationPlayer {
public:
    void describe(engine::Fields& fields) override;

    /// Breaks, once.
    void Run();

    float hit(engine::Vec3 hitPos, engine::Vec3 hitDir) override;
    float death(engine::Vec3 hitPos, engine::Vec3 hitDir) override { return hit(hitPos, hitDir); }

private:
    void start() override;
    void release(engine::Node& piece) const;

    engine::Ref<engine::Node> parts;
    engine::Ref<engine::Node> breakable; ///< `parts`, once broken.
};
