/*
 * Holds small scene components: one keeps a node at a fixed offset from its parent, one lays a
 * blob shadow on the ground beneath a moving object, and one looks a material's shader up again.
 * The first two correct their nodes in lateUpdate, after the frame's ordinary updates. The shadow
 * needs Initialize to have succeeded; until then its lateUpdate does nothing.
 */
#include "gameplay/field/scene_helpers.h"

#include "engine/animation/animation.h"
#include "engine/assets/template.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/scene/scene.h"
#include "framework/loading/res_loader_mgr.h"

namespace {
/// Where the ground is looked for: above and a little ahead of the object, straight down.
constexpr float probeHeight = 100;
constexpr float probeAhead = 4;
constexpr float probeReach = 10000;
/// Above the ground, so that the shadow does not flicker into it.
constexpr float laidHeight = 0.01f;
constexpr float followHeight = 0.02f;
} // namespace

void Follower::start() {
    original_Rot = node().eulerAngles();
    posOffset = node().localPosition();
}

void Follower::lateUpdate() {
    const engine::Node* parent = node().parent();
    // The starting local offset is added in world space, so the parent's rotation and scale do not
    // swing or stretch it: offset (0, 2, 0) under a parent at (5, 0, 3) gives (5, 2, 3).
    node().setPosition((parent ? parent->position() : engine::Vec3{}) + posOffset);
    node().setEulerAngles({0, 0, 0});
}

void ShadowPlane::Initialize() {
    const engine::Vec3 from = node().position() + probeHeight * node().up() + probeAhead * node().forward();
    // The ground is probed only here, and the hit's height serves for every later frame.
    m_rayhit = engine::physics::raycast({from, {0, -1, 0}}, probeReach);
    if (!m_rayhit)
        return;
    auto blob = ResLoaderMgr::Instance().Load<engine::Template>("UnPack/ShadowPlane", cachedPrefab);
    if (!blob)
        return;
    // Follows the first direct child that has an animation on or below it, since a clip may move
    // that child away from this node; otherwise the node itself.
    engine::Node* followed = &node();
    for (engine::Node* child : node().children())
        if (child->getInChildren<engine::Animation>(engine::Search::All)) {
            followed = child;
            break;
        }
    m_obTransform = *followed;
    engine::Node& shadow = engine::instantiate(blob, followed);
    // Only a starting place, at the probed point; lateUpdate then brings the shadow under the
    // followed node.
    shadow.setPosition(m_rayhit->point + engine::Vec3{0, laidHeight, 0});
    shadow.setName("ShadowPlane");
    m_obShadow = shadow;
}

void ShadowPlane::lateUpdate() {
    if (!m_obShadow || !m_obTransform || !m_rayhit)
        return;
    const engine::Vec3 followed = m_obTransform->position();
    // Height comes from the ground hit and not from the followed node, so a jump does not lift the
    // shadow.
    m_obShadow->setPosition({followed.x, m_rayhit->point.y + followHeight, followed.z});
    // As a child the shadow would inherit the node's rotation, so it is levelled every frame.
    m_obShadow->setEulerAngles({0, 0, 0});
}

void RefreshShader::start() {
    auto* renderer = node().get<engine::Renderer>();
    std::shared_ptr<engine::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
    // The change is made on the shared material, so it reaches every renderer using it.
    if (material && material->shader)
        material->shader = engine::Shader::find(material->shader->name());
}
