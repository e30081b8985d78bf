#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "framework/quality/detect_hardware.h"
#include "framework/quality/equip_type.h"

#include <optional>

namespace engine {
class Material;
class Renderer;
} // namespace engine

class IBaseField;

/// On a piece of equipment: gives it the variant of its material that suits the device.
///
/// A material's name says what it is, and where its other variants lie. Those of "Bow_3_PBR" are in
/// "Prefabs/Bow/Bow_3/"; those of "Arm_PBR" are in "Prefabs/Arm/".
class RendererGather final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    /// Swaps the material, over the next frames, and tunes the node's effects. Throws, and changes nothing,
    /// when the material's name has neither of the two forms.
    void ApplyMaterial(Material_Feature variant);

    /// Shines the field's sun on the `MOBILESPEC` variant, which is lit by values of its own.
    void ApplyMaterial(const IBaseField* field);

    engine::Ref<engine::Renderer> Fit_Renderer;

private:
    struct Sunlight {
        engine::Color color;
        engine::Vec3 direction;
    };

    void readMaterialName();
    std::string variantPath() const;
    void wear(std::shared_ptr<engine::Material> material);
    void applySunlight();

    std::string default_mat_name;
    EquipType default_equip_type = EquipType::Arm;
    /// The number in the material's name, or 0.
    int classic = 0;
    Material_Feature default_mat_type = Material_Feature::PBR;
    Material_Feature cur_mat_type = Material_Feature::PBR;
    /// Kept for a variant that is still on its way when the field is given.
    std::optional<Sunlight> sunlight;
};
