#pragma once

#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// The hit points over a target that takes several arrows. Damage drains a red layer from the top, and a
/// grey one after it. The bar stands upright and turns about the vertical every frame to show its face to
/// the main camera, so that it reads as a bar from any side and from the arrow's camera.
class ShatterMeshView final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;
    void lateUpdate() override;

    void init(int total);
    /// Takes no more than is left.
    void hurt(int damage);

private:
    // The insets of a full layer, and the height between them.
    static constexpr float RED_TOP = 5, RED_BOTTOM = 6;
    static constexpr float GREY_TOP = 5, GREY_BOTTOM = 6;
    static constexpr float HEIGHT = 69;

    engine::Routine drain(engine::Ref<engine::Image> layer, float* top, float target);
    engine::Routine drainGrey(float target);
    /// Turns the node about the world's up so that its face looks at the camera.
    void faceCamera();

    engine::Ref<engine::Image> imgFull;
    engine::Ref<engine::Node> goHurtPart;
    engine::Ref<engine::Image> imgRed;
    engine::Ref<engine::Image> imgGrey;
    engine::Ref<engine::Text> txtCur;
    engine::Curve curve{{{0, 0}, {1, 1}}};
    float animTime = 0.3f;
    bool hideIfZero = true;
    int totalValue = 0;
    int curValue = 0;
    float curRedTop = RED_TOP;
    float curGreyTop = GREY_TOP;
};
