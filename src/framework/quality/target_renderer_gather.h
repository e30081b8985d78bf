#pragma once

#include "engine/scene/component.h"
#include "framework/quality/detect_hardware.h"

#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class Renderer;
} // namespace engine

class IBaseField;

/// On a target: gives it the shadow and the highlights that suit the device and the field. It changes shared
/// materials. Without a field it leaves their light as it is.
class TargetRendererGather final : public engine::Component {
public:
    static constexpr const char* NO_SHADOW = "Unlit/NoShadowPlanar";
    static constexpr const char* HARD_SHADOW = "Unlit/HardShadowPlanar";
    static constexpr const char* SOFT_SHADOW = "Unlit/SoftShadowPlanar";

    void describe(engine::Fields& fields) override;

    /// The shadow lies at `ground_height`, and fades over `targetObj_height` when that is positive.
    void ApplyShadow(Shadow_Feature shadow_type, const IBaseField* field_env, float ground_height,
                     float targetObj_height);

    void ApplySpecular(Material_Feature material_type, const IBaseField* field_env);

    std::vector<engine::Ref<engine::Renderer>> Renderers;
    std::vector<engine::Ref<engine::MeshRenderer>> all_MeshFilter;

private:
    std::vector<engine::Material*> sharedMaterials() const;

    /// Whether it shows highlights.
    bool enable_gross = false;
    /// Where the shadow lies when the ground is at zero.
    float default_shadow_height = 0;
};
