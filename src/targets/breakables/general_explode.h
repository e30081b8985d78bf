#pragma once

#include "engine/math/curve.h"
#include "targets/motion/animation_player.h"

namespace engine {
class Renderer;
}

enum class ExplordeMatrix {
    FullMatrix,    ///< The whole model gives way to its parts.
    ShutterMatrix, ///< Parts fly off a model that stays.
};

/// Blows prepared parts away from the point that was hit.
class GeneralExplode final : public AnimationPlayer {
public:
    void describe(engine::Fields& fields) override;

    float hit(engine::Vec3 hitPos, engine::Vec3 hitDir) override { return explode(hitPos, hitDir); }
    float death(engine::Vec3 hitPos, engine::Vec3 hitDir) override { return explode(hitPos, hitDir); }

    /// How long the parts show.
    float AnimTime() const { return animTime; }

private:
    float explode(engine::Vec3 hitPos, engine::Vec3 hitDir);
    void hideModel();
    void blowAway(engine::Node& part, engine::Vec3 hitPos, engine::Vec3 hitDir) const;
    void hideParts();

    /// A part without a rigid body is only shown, which suits an effect or a sound.
    std::vector<engine::Ref<engine::Node>> goParts;
    float Force = 5;
    float Torque = 50;
    float Radius = 0;
    ExplordeMatrix MatrixFlag = ExplordeMatrix::FullMatrix;
    engine::Curve ForceAttenuateCurve; ///< From the hit point, 0, to `Radius`, 1.
    float Random_Mininum = 0.25f;
    float Random_Maxinum = 1.25f;
    float animTime = 2.75f;
    std::vector<engine::Ref<engine::Node>> matrixCollider;
    std::vector<engine::Ref<engine::Renderer>> matrixRenderer;
};
