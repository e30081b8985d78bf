#pragma once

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
    void start() override;
    void lateUpdate() override;

    void makeLightCamera();
    void makeShadowMaterial();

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
};
