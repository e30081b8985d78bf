#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/component.h"

/// Follows its parent's position but not its turns: a prop that must stay upright.
class Follower final : public engine::Component {
private:
    void start() override;
    void lateUpdate() override;

    engine::Vec3 original_Rot;
    engine::Vec3 posOffset;
};

/// A blob shadow laid on the ground below its object.
class ShadowPlane final : public engine::Component {
public:
    /// Finds the ground below and lays the shadow on it; nothing when there is no ground.
    void Initialize();

private:
    void lateUpdate() override;

    std::optional<engine::RaycastHit> m_rayhit;
    engine::Ref<engine::Node> m_obShadow;
    engine::Ref<engine::Node> m_obTransform;
};

/// Gives its renderer's material its shader again, by name, for a model whose shader was lost.
class RefreshShader final : public engine::Component {
private:
    void start() override;
};

/// Marks a mirror; the renderer does the reflecting.
class MirrorReflection final : public engine::Component {};
