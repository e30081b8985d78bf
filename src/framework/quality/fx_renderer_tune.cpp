/*
 * Fits one effect to a material variant by setting its shader's keywords and values and thinning
 * its particles. `GetSecondaryMaterial` finds the material to tune and tags it with its shader
 * type; `ApplyMaterial` takes that pair, switches on the type and then always goes on to the
 * particles, unless a missing intensity throws first.
 */
#include "framework/quality/fx_renderer_tune.h"

#include "engine/core/enum_names.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "framework/quality/renderer_gather.h"

#include <fmt/core.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace {

using ShaderType = FxRendererTune::FxShaderType;

constexpr std::array<std::pair<std::string_view, ShaderType>, 3> effectShaders{{
    {"Unlit/QV_GlowCutoutGradient", ShaderType::GrowCutoutGradient},
    {"Unlit/QV_GlowCutout", ShaderType::GrowCutout},
    {"Unlit/QV_Distortion", ShaderType::Distortion},
}};

/// The glow's quality keyword of each variant; exactly one is on.
constexpr std::array<std::pair<Material_Feature, std::string_view>, 3> glowQuality{{
    {Material_Feature::PBR, "HIGHQ"},
    {Material_Feature::MOBILESPEC, "MIDDLEQ"},
    {Material_Feature::MOBILEDIFF, "LOWQ"},
}};

/// What the distortion does beyond bending, on the best variant only.
constexpr std::array<std::string_view, 3> distortionExtras{"USE_HEIGHT", "USE_CUTOUT", "USE_FRESNEL"};

/// The share of particles that a weaker device keeps.
float emissionShare(Material_Feature variant) {
    switch (variant) {
    case Material_Feature::MOBILEDIFF: return 0.3f;
    case Material_Feature::MOBILESPEC: return 0.6f;
    case Material_Feature::PBR: break;
    }
    return 1;
}

// The gradient shader needs a value for the variant in use, so a gap in the serialized table
// throws with the field and variant named.
float intensity(const DeviceRenderFxDic& values, std::string_view name, Material_Feature variant) {
    const auto found = values.find(variant);
    if (found == values.end())
        throw std::out_of_range(
            fmt::format("the effect's {} has no value for {}", name, engine::enumName(variant)));
    return found->second;
}

} // namespace

void FxRendererTune::describe(engine::Fields& fields) {
    fields("NeedDynaimcEmission", NeedDynaimcEmission)("TuneColorIntensity", TuneColorIntensity)(
        "TuneGrowIntensity", TuneGrowIntensity);
}

// Takes the first material whose shader name matches `effectShaders` exactly. Without a gather, a
// renderer or a match the result is empty, and `ApplyMaterial` then tunes only the particles.
FxRendererTune::WrapMaterial FxRendererTune::GetSecondaryMaterial() const {
    const RendererGather* gather = node().get<RendererGather>();
    if (!gather || !gather->Fit_Renderer)
        return {};
    for (const std::shared_ptr<engine::Material>& material : gather->Fit_Renderer->materials) {
        if (!material || !material->shader)
            continue;
        for (const auto& [name, type] : effectShaders)
            if (material->shader->name() == name)
                return {type, material};
    }
    return {};
}

void FxRendererTune::ApplyMaterial(Material_Feature variant, const WrapMaterial& wrap) {
    if (wrap.Mat) {
        switch (wrap.ShaderType) {
        // The gradient shader has the glow keywords too, so it falls through after its own values
        // are set.
        case FxShaderType::GrowCutoutGradient: tuneGradient(*wrap.Mat, variant); [[fallthrough]];
        case FxShaderType::GrowCutout:
            // Writes all three keywords, so the one left from an earlier variant is turned off.
            for (const auto& [feature, keyword] : glowQuality)
                wrap.Mat->setKeyword(keyword, feature == variant);
            break;
        case FxShaderType::Distortion:
            for (const std::string_view keyword : distortionExtras)
                wrap.Mat->setKeyword(keyword, variant == Material_Feature::PBR);
            break;
        case FxShaderType::UnDefined: break;
        }
    }
    ApplyParticleSystem(variant);
}

void FxRendererTune::tuneGradient(engine::Material& material, Material_Feature variant) const {
    material.setFloat("_Intensity", intensity(TuneColorIntensity, "TuneColorIntensity", variant));
    // Only `w` carries the glow intensity; the vector is read first so that x, y and z keep their
    // values.
    engine::Vec4 border = material.vector("_BorderScale");
    border.w = intensity(TuneGrowIntensity, "TuneGrowIntensity", variant);
    material.setVector("_BorderScale", border);
}

// Scales the rates in place: on MOBILESPEC a range of 10 to 20 becomes 6 to 12, and another call
// would start from those. PBR leaves them as they are.
void FxRendererTune::ApplyParticleSystem(Material_Feature variant) {
    const float share = emissionShare(variant);
    if (share == 1)
        return;
    for (const engine::Ref<engine::ParticleSystem>& system : NeedDynaimcEmission)
        if (system) {
            system->rateOverTime.min *= share;
            system->rateOverTime.max *= share;
        }
}
