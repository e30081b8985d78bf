#pragma once

#include "targets/motion/animation_player.h"

/// Swaps a model for chunks that fly down the range.
class destruction final : public AnimationPlayer {
public:
    void describe(engine::Fields& fields) override;

    void Crushing();

    float hit(engine::Vec3 hitPos, engine::Vec3 hitDir) override;
    float death(engine::Vec3 hitPos, engine::Vec3 hitDir) override { return hit(hitPos, hitDir); }

private:
    void start() override;
    void retireModel();
    void launch(engine::Node& chunk) const;

    std::vector<engine::Ref<engine::Node>> Chunks;
    std::vector<engine::Ref<engine::Node>> HidingObjs; ///< Shown only while it is whole.
    float ExplosionForce = 200;
    float ChunksRotation = 20;
    bool DestroyAftertime = true; ///< Its node is destroyed `time` seconds after it is crushed.
    float time = 15;
    engine::Ref<engine::Node> FX;
    bool AutoDestroy = true; ///< It crushes itself `AutoDestTime` seconds after it starts.
    float AutoDestTime = 2;
};
