/*
 * Builds asset paths from the kind's enum name and hands out one shared generator per kind.
 */
#include "framework/quality/equip_type.h"

#include "engine/core/enum_names.h"

#include <fmt/core.h>

template <EquipType type>
std::string EquipPath<type>::assetPath(std::string_view name) const {
    return fmt::format("Prefabs/{}/{}", engine::enumName(type), name);
}

// The template's body is visible only in this file, so these lines instantiate it for code
// elsewhere that uses the kinds.
template class EquipPath<EquipType::Arm>;
template class EquipPath<EquipType::Bow>;
template class EquipPath<EquipType::Arrow>;
template class EquipPath<EquipType::Crosshair>;

const IEquipPath& IEquipPath::of(EquipType type) {
    static const ArmPath arm;
    static const BowPath bow;
    static const ArrowPath arrow;
    static const CrosshairPath crosshair;
    switch (type) {
    case EquipType::Arm: return arm;
    case EquipType::Bow: return bow;
    case EquipType::Arrow: return arrow;
    case EquipType::Crosshair: break;
    }
    return crosshair;
}
