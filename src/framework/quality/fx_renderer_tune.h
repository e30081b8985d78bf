#pragma once

#include "engine/scene/component.h"
#include "framework/quality/detect_hardware.h"
#include "framework/util/serializable_dictionary.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class ParticleSystem;
} // namespace engine

using DeviceRenderFxDic = SerializableDictionary<Material_Feature, float>;

/// Beside a `RendererGather`: thins out the equipment's glow and particles on a weaker device.
class FxRendererTune final : public engine::Component {
public:
    enum class FxShaderType { UnDefined = 0, GrowCutoutGradient = 1, GrowCutout = 2, Distortion = 4 };

    struct WrapMaterial {
        FxShaderType ShaderType = FxShaderType::UnDefined;
        std::shared_ptr<engine::Material> Mat;
    };

    void describe(engine::Fields& fields) override;

    /// The first material of the equipment's renderer that has one of the effect shaders.
    WrapMaterial GetSecondaryMaterial() const;

    /// Tunes the material, and the particles too. Throws when an intensity has no value for the variant.
    void ApplyMaterial(Material_Feature variant, const WrapMaterial& wrap);

    /// Scales the present rates of emission, so it is for once only.
    void ApplyParticleSystem(Material_Feature variant);

private:
    void tuneGradient(engine::Material& material, Material_Feature variant) const;

    std::vector<engine::Ref<engine::ParticleSystem>> NeedDynaimcEmission;
    DeviceRenderFxDic TuneColorIntensity{{Material_Feature::PBR, 0.5f},
                                         {Material_Feature::MOBILESPEC, 0.5f},
                                         {Material_Feature::MOBILEDIFF, 0.3f}};
    DeviceRenderFxDic TuneGrowIntensity{{Material_Feature::PBR, 3.0f},
                                        {Material_Feature::MOBILESPEC, 3.0f},
                                        {Material_Feature::MOBILEDIFF, 1.0f}};
};
