#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "framework/quality/i_base_field.h"

#include <memory>

namespace engine {
class Light;
class Material;
} // namespace engine

/// Answers for a field's light, and turns its sky with the wind. Each field carries one of its plugins.
class BaseField : public engine::Component, public IBaseField {
public:
    /// The squared wind beyond which the sky turns no faster.
    static constexpr float MAX_WIND = 2;
    static constexpr float MAX_SKYBOX_ROTATE = 0.2f;

    void windTakeEffect(engine::Vec3 wind) override;
    engine::Vec3 sunDirection() const override;
    engine::Color shadowColor() const override { return Default_Shadow_Color(); }
    engine::Color sunColor() const override;

protected:
    /// Which way the light shines in a scene without a sun.
    virtual engine::Vec3 Default_Main_Light() const = 0;
    virtual engine::Color Default_Shadow_Color() const = 0;

private:
    void awake() override { findSunAndSky(); }
    /// Again, in case the scene's environment woke after the field.
    void start() override { findSunAndSky(); }
    void findSunAndSky();

    engine::Ref<engine::Light> sun;
    std::shared_ptr<engine::Material> sky_mat;
};
