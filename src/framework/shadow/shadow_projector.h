#pragma once

#include "engine/math/rotation.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Camera;
class Projector;
class Renderer;
class RenderTexture;
class Shader;
} // namespace engine

/// The arrow's shadow. A light camera draws the layer "ShadowCaster" into a texture, and the `Projector` on
/// the same node throws that onto everything else. Unless the template brings a light camera, it makes its
/// own.
///
/// It sits in the arrow's template, but flies beside the arrow rather than with it: once tracking, it leaves
/// the arrow and keeps the template's turn in the world, so that the shadow falls the same way however the
/// arrow turns. Its casters stay on their layer whatever layer the arrow is moved to.
class ShadowProjector final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Switches its node on and follows the target from now on. The light camera is fitted a moment later.
    void trackMoving();

    /// Fits the light camera round the casters and the world's origin, and gives the projector the same
    /// frame.
    void AdjustLightCamera();

    /// Makes the node the target, and a caster too if it has a skinned mesh.
    void addShadowCaster(engine::Node* transform);

    /// The light camera has been fitted.
    bool isMoving = false;

private:
    void afterLoad() override;
    void start() override;
    void lateUpdate() override;

    void makeLightCamera();
    void makeShadowMaterial();
    /// Leaves the arrow for the scene's top, turned as the template turns it.
    void flyBeside();
    void keepCastersOnTheirLayer();
    /// Off while its arrow is put away, and gone with it.
    bool followsAnArrowInPlay();

    engine::Ref<engine::Projector> _projector;
    engine::Ref<engine::Camera> _lightCamera;
    std::shared_ptr<engine::RenderTexture> _shadowTex;
    std::shared_ptr<engine::Shader> shadowReplaceShader;
    std::vector<engine::Ref<engine::Renderer>> CasterTarget;
    engine::Ref<engine::Node> m_target;
    /// The margin round the casters.
    float boundsOffset = 1;
    int layerNo = 0;
    bool m_followTarget = false;
    engine::Vec3 m_localTargetPosition;
    bool followsArrow = false;
    /// The template's turn, which the shadow keeps in the world.
    engine::Quat castRotation{1, 0, 0, 0};
};
