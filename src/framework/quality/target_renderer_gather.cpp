/*
 * Sets shadow and highlight properties directly on the shared materials of the listed renderers.
 * `ApplyShadow` picks a shader by shadow type and then fills in light direction, ground height,
 * colour and falloff. `ApplySpecular` switches the highlight keywords and copies the field's sun.
 * Both get their materials from `sharedMaterials` and write the same `_LightDir`, so the order of
 * the two calls matters.
 */
#include "framework/quality/target_renderer_gather.h"

#include "engine/assets/fields.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "framework/quality/i_base_field.h"

namespace {

/// Below this a height counts as the ground's zero.
constexpr float groundTolerance = 0.01f;

const char* shaderFor(Shadow_Feature shadow) {
    switch (shadow) {
    case Shadow_Feature::Soft_Shadow: return TargetRendererGather::SOFT_SHADOW;
    case Shadow_Feature::Hard_Shadow: return TargetRendererGather::HARD_SHADOW;
    // Leaves the switch for the return below, which also catches a value outside the enumeration.
    case Shadow_Feature::Disable_Shadow: break;
    }
    return TargetRendererGather::NO_SHADOW;
}

void useShader(engine::Material& material, std::string_view name) {
    // The lookup by name runs only when the material has no shader or a different one.
    if (!material.shader || material.shader->name() != name)
        material.shader = engine::Shader::find(name);
}

} // namespace

void TargetRendererGather::describe(engine::Fields& fields) {
    fields("Renderers", Renderers)("all_MeshFilter", all_MeshFilter)("enable_gross", enable_gross)(
        "default_shadow_height", default_shadow_height);
}

// The pointers do not own the materials, so they are for use at once, while the renderers still
// hold them. A material shared by two renderers is listed twice and gets the same values twice.
std::vector<engine::Material*> TargetRendererGather::sharedMaterials() const {
    std::vector<engine::Material*> materials;
    for (const engine::Ref<engine::Renderer>& renderer : Renderers)
        if (renderer)
            if (const std::shared_ptr<engine::Material> material = renderer->sharedMaterial())
                materials.push_back(material.get());
    return materials;
}

void TargetRendererGather::ApplyShadow(Shadow_Feature shadow_type, const IBaseField* field_env,
                                       float ground_height, float targetObj_height) {
    const bool casts = shadow_type != Shadow_Feature::Disable_Shadow;
    // A ground of 0 with a default of 0.2 gives 0.2, while a ground of 0.5 stays. Negative heights
    // also give way to the default.
    if (ground_height < groundTolerance && default_shadow_height > groundTolerance)
        ground_height = default_shadow_height;
    for (engine::Material* material : sharedMaterials()) {
        useShader(*material, shaderFor(shadow_type));
        if (shadow_type == Shadow_Feature::Soft_Shadow)
            material->setKeyword("_FadeByHeight", true);
        // Without a shadow, only the shader is changed.
        if (!casts)
            continue;
        material->setKeyword("_UpperGround", true);
        if (field_env) {
            const engine::Vec3 sun = field_env->sunDirection();
            // The fourth component carries the height of the ground.
            material->setVector("_LightDir", {sun, ground_height});
            material->setColor("_ShadowColor", field_env->shadowColor());
        }
        // Zero or a negative height keeps the falloff that the material already has.
        if (targetObj_height > 0)
            material->setFloat("_ShadowFalloff", targetObj_height);
    }
}

void TargetRendererGather::ApplySpecular(Material_Feature material_type, const IBaseField* field_env) {
    if (material_type == Material_Feature::MOBILEDIFF)
        return;
    for (engine::Material* material : sharedMaterials()) {
        material->setKeyword("GRAY_OFF", true);
        material->setKeyword("METALLIC_ON", enable_gross);
        if (enable_gross && field_env) {
            material->setColor("_LightColor", field_env->sunColor());
            const engine::Vec3 sun = field_env->sunDirection();
            // The fourth component becomes 0 here, where `ApplyShadow` stores the ground height;
            // the later call decides what stays.
            material->setVector("_LightDir", {sun, 0});
        }
    }
}
