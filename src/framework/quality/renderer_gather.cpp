/*
 * Replaces a renderer's material with the variant wanted for the device, working out the asset's
 * path from the present material's name. The variant overload parses that name, starts an
 * asynchronous load and passes the result to `wear`. `cur_mat_type` is set before the load starts
 * and decides in both later steps whether sunlight matters. The field's light and the loaded
 * material may come in either order: the field overload stores the light and tries it at once, and
 * `wear` tries it again.
 */
#include "framework/quality/renderer_gather.h"

#include "engine/assets/fields.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/quality/fx_renderer_tune.h"
#include "framework/quality/i_base_field.h"

#include <fmt/core.h>

#include <stdexcept>

namespace {

constexpr const char* unsupportedName = "The formula of the name of material is not supported.";

/// The variant that is lit by values of its own, not by the scene's light.
bool litByItsOwnValues(Material_Feature variant) {
    return variant == Material_Feature::MOBILESPEC;
}

void lightForMobileSpec(engine::Material& material) {
    material.setKeyword("GRAY_ON", false);
    material.setKeyword("METALLIC_OFF", false);
    material.setKeyword("GRAY_OFF", true);
    material.setKeyword("METALLIC_ON", true);
}

} // namespace

void RendererGather::describe(engine::Fields& fields) {
    fields("Fit_Renderer", Fit_Renderer);
}

// Splits the name at underscores: "Bow_3_PBR" gives the type `Bow`, the number 3 and the variant
// `PBR`. The members for type and variant are written only after the check, so a bad name leaves
// their earlier values.
void RendererGather::readMaterialName() {
    const std::shared_ptr<engine::Material> material = Fit_Renderer->sharedMaterial();
    default_mat_name = material ? material->name() : std::string();
    const std::vector<std::string> parts = engine::split(default_mat_name, '_');
    const auto type = engine::enumFromName<EquipType>(parts.front());
    const auto variant = engine::enumFromName<Material_Feature>(parts.back());
    if ((parts.size() != 2 && parts.size() != 3) || !type || !variant) {
        cur_mat_type = default_mat_type;
        throw std::domain_error(fmt::format("{} ({} of {})", unsupportedName,
                                            default_mat_name.empty() ? "no name" : default_mat_name,
                                            node().path()));
    }
    // A middle part that is no number gives 0, which `variantPath` treats as a name without a
    // number. A two-part name does not write `classic`, so the caller has to clear it first.
    if (parts.size() == 3)
        classic = engine::parseInt(parts[1]).value_or(0);
    default_equip_type = *type;
    default_mat_type = cur_mat_type = *variant;
}

std::string RendererGather::variantPath() const {
    const std::string_view type = engine::enumName(default_equip_type);
    const std::string_view variant = engine::enumName(cur_mat_type);
    // For `Bow`, 3 and `MOBILESPEC` this is "Bow_3/Bow_3_MOBILESPEC"; with `classic` at 0 there is
    // no subfolder and no number.
    const std::string name = classic != 0 ? fmt::format("{0}_{1}/{0}_{1}_{2}", type, classic, variant)
                                          : fmt::format("{}_{}", type, variant);
    return IEquipPath::of(default_equip_type).assetPath(name);
}

void RendererGather::ApplyMaterial(Material_Feature variant) {
    classic = 0;
    if (!Fit_Renderer)
        return;
    readMaterialName();
    if (variant != default_mat_type) {
        cur_mat_type = variant;
        // The path is captured now, so the error names what was asked for even if the members
        // change before the load ends.
        ResLoaderMgr::Instance().LoadAsync<engine::Material>(
            variantPath(),
            engine::callback(this, [path = variantPath()](RendererGather& self,
                                                          std::shared_ptr<engine::Material> material) {
                if (!material)
                    engine::log::error("There is no material \"{}\" for {}", path, self.node().path());
                self.wear(std::move(material));
            }));
    }
    // The effects are tuned at once, without waiting for the load, and also when the variant stays
    // the same.
    if (FxRendererTune* tune = node().get<FxRendererTune>())
        tune->ApplyMaterial(variant, tune->GetSecondaryMaterial());
}

void RendererGather::wear(std::shared_ptr<engine::Material> material) {
    // The load ends later, so the renderer is checked again here.
    if (!Fit_Renderer)
        return;
    Fit_Renderer->setSharedMaterial(material);
    if (material && litByItsOwnValues(cur_mat_type)) {
        lightForMobileSpec(*material);
        applySunlight();
    }
}

void RendererGather::ApplyMaterial(const IBaseField* field) {
    // `cur_mat_type` must already be `MOBILESPEC`, so the variant is applied before the field; a
    // light given earlier is not kept.
    if (!field || !Fit_Renderer || !litByItsOwnValues(cur_mat_type))
        return;
    sunlight = Sunlight{field->sunColor(), field->sunDirection()};
    applySunlight();
}

void RendererGather::applySunlight() {
    const std::shared_ptr<engine::Material> material = Fit_Renderer->sharedMaterial();
    if (!sunlight || !material)
        return;
    material->setColor("_LightColor", sunlight->color);
    const engine::Vec3 d = sunlight->direction;
    // Only the y component is turned round: a direction of (0.3, -0.8, 0.5) is stored as (0.3,
    // 0.8, 0.5, 0).
    material->setVector("_LightDir", {d.x, -d.y, d.z, 0});
}
