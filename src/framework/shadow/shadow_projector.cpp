/*
 * Draws the casters from a light camera into a texture and throws it through a projector that
 * travels with a target. start builds the camera, texture and material unless the template has a
 * camera; addShadowCaster names the target; trackMoving then detaches the node, records where the
 * target lies in its space and schedules the fit. From then on lateUpdate restores that place and
 * switches off or destroys the node along with the target.
 */
#include "framework/shadow/shadow_projector.h"

#include "engine/assets/fields.h"
#include "engine/math/bounds.h"
#include "engine/render/projector.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/skinned_mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/texture.h"
#include "engine/tween/tween.h"
#include "framework/shadow/shadow_utils.h"

namespace {

constexpr std::string_view casterLayer = "ShadowCaster";
constexpr std::string_view projectorShader = "KilnEffects/ShadowProjector";
constexpr int shadowTextureSize = 512;
/// How dark the shadow is.
constexpr float shadowFactor = 0.2f;
/// The arrow has left the bow and settled into its flight by then.
constexpr float fitDelaySeconds = 0.5f;

} // namespace

void ShadowProjector::describe(engine::Fields& fields) {
    fields("_lightCamera", _lightCamera)("shadowReplaceShader", shadowReplaceShader)(
        "CasterTarget", CasterTarget)("m_target", m_target)("boundsOffset", boundsOffset)("layerNo", layerNo);
}

void ShadowProjector::afterLoad() {
    // Taken before the node ever wakes, for a template keeps the shadow asleep until the arrow is nocked.
    castRotation = node().localRotation();
}

void ShadowProjector::start() {
    _projector = &node().require<engine::Projector>();
    if (_lightCamera)
        return;
    // The camera goes first, for it creates the texture that the material is then given.
    makeLightCamera();
    makeShadowMaterial();
}

void ShadowProjector::makeLightCamera() {
    engine::Camera& camera = node().add<engine::Camera>();
    camera.orthographic = true;
    camera.cullingMask = engine::LayerMask::only({casterLayer});
    camera.clearFlags = engine::ClearFlags::Color;
    camera.backgroundColor = {0, 0, 0, 0};
    _shadowTex = std::make_shared<engine::RenderTexture>(shadowTextureSize, shadowTextureSize, false,
                                                         engine::RenderTexture::Format::Half);
    _shadowTex->filter = engine::Texture::Filter::Bilinear;
    camera.targetTexture = _shadowTex;
    camera.setReplacementShader(shadowReplaceShader, "RenderType");
    _lightCamera = &camera;
}

void ShadowProjector::makeShadowMaterial() {
    auto material = engine::Material::withShader(projectorShader);
    material->setFloat("_shadowfactor", shadowFactor);
    material->setTexture("_ShadowTex", _shadowTex);
    _projector->material = std::move(material);
    // The casters do not darken themselves.
    _projector->ignoreLayers = engine::LayerMask::only({casterLayer});
}

void ShadowProjector::trackMoving() {
    node().setActive(true);
    flyBeside();
    if (m_target) {
        // Measured after flyBeside has turned the node. Taken before, the place would belong to
        // the old turn and the shadow would jump on the next lateUpdate.
        m_localTargetPosition = node().toLocal(m_target->position());
        followsArrow = true;
    }
    m_followTarget = true;
    engine::tween::delayedCall(node(), fitDelaySeconds, engine::callback(this, [](ShadowProjector& self) {
                                   self.isMoving = true;
                                   self.AdjustLightCamera();
                               }));
}

void ShadowProjector::flyBeside() {
    // A node already at the top has left its arrow, so a repeated trackMoving keeps its present
    // turn.
    if (!node().parent())
        return;
    node().setParent(nullptr);
    node().setRotation(castRotation);
}

void ShadowProjector::keepCastersOnTheirLayer() {
    const engine::Layer layer = engine::Layer::named(casterLayer);
    // A caster on another layer would drop out of the light camera's culling mask, and the
    // projector, which ignores this layer alone, would darken it.
    for (const engine::Ref<engine::Renderer>& caster : CasterTarget)
        if (caster && caster->node().layer() != layer)
            caster->node().setLayer(layer);
}

bool ShadowProjector::followsAnArrowInPlay() {
    if (!m_target) {
        // trackMoving sets followsArrow only when it has a target, so an empty target here means
        // an arrow that is gone, not one still to be named.
        if (followsArrow)
            node().destroy();
        return false;
    }
    // Only a shadow that has left its arrow needs to be put away by hand.
    if (!m_target->isActive() && !node().parent()) {
        node().setActive(false);
        return false;
    }
    return true;
}

// The step is the target's position less the point where its recorded place now lies. Unturned and
// unscaled at (0,5,0) with the place (0,-5,0), that point is (0,0,0); a target now at (3,0,0)
// moves the projector to (3,5,0).
void ShadowProjector::lateUpdate() {
    if (!m_followTarget || !followsAnArrowInPlay())
        return;
    keepCastersOnTheirLayer();
    // The target keeps its place in the projector's space; the projector does not turn with it.
    node().setPosition(node().position() + m_target->position() - node().toWorld(m_localTargetPosition));
}

void ShadowProjector::AdjustLightCamera() {
    if (!_lightCamera)
        return;
    engine::Bounds box;
    for (const engine::Ref<engine::Renderer>& caster : CasterTarget)
        if (caster)
            box.encapsulate(caster->bounds());
    box.extents += engine::Vec3(boundsOffset);
    ShadowUtils::SetLightCamera(box, *_lightCamera);
    if (!_projector)
        return;
    // Copied after the fit, which sets these values. The projector must span the same frame the
    // camera drew, or the shadow would be stretched against its casters.
    _projector->orthographic = _lightCamera->orthographic;
    _projector->aspect = _lightCamera->aspect();
    _projector->orthographicSize = _lightCamera->orthographicSize;
    _projector->nearClip = _lightCamera->nearClip;
    _projector->farClip = _lightCamera->farClip;
}

// Casters add up over calls, while the target is replaced by each. Call it before trackMoving,
// which measures the place of the target it finds.
void ShadowProjector::addShadowCaster(engine::Node* transform) {
    if (!transform)
        return;
    if (engine::SkinnedMeshRenderer* skin = transform->get<engine::SkinnedMeshRenderer>())
        CasterTarget.emplace_back(skin);
    m_target = transform;
}
