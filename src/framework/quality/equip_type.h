#pragma once

#include <string>
#include <string_view>

enum class EquipType { Arm, Bow, Arrow, Crosshair };

/// Where the assets of one kind of equipment lie.
class IEquipPath {
public:
    virtual ~IEquipPath() = default;

    /// The path generator of a kind.
    static const IEquipPath& of(EquipType type);

    /// The kind's folder, "/" and the name.
    virtual std::string assetPath(std::string_view name) const = 0;
};

/// Each kind has a folder of its own name under "Prefabs".
template <EquipType type>
class EquipPath final : public IEquipPath {
public:
    std::string assetPath(std::string_view name) const override;
};

using ArmPath = EquipPath<EquipType::Arm>;
using BowPath = EquipPath<EquipType::Bow>;
using ArrowPath = EquipPath<EquipType::Arrow>;
using CrosshairPath = EquipPath<EquipType::Crosshair>;
