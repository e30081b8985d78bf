#pragma once

#include "framework/quality/detect_hardware.h"
#include "framework/quality/equip_type.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
class Template;
} // namespace engine

/// Loads one piece of equipment, by kind and name, and dresses it for the device.
class IEquipPrefabLoader {
public:
    using Loaded = std::function<void(engine::Node*)>;

    virtual ~IEquipPrefabLoader() = default;
    /// Puts the instance under `root` (or at the top without one) and hands it to `loaded`.
    virtual void LoadAsync(engine::Node* root, Loaded loaded) = 0;
};

/// The loader of the rig's models. One loader serves several pieces in turn: a load that has begun keeps its
/// own path and callback when the loader is set up for the next.
class EquipPrefabLoader : public IEquipPrefabLoader {
public:
    /// The template "Prefabs/<Kind>/<name>".
    virtual void init(std::string name, Material_Feature tier, EquipType kind);
    /// Skins are not changed at run time; this always throws.
    virtual void skip(const std::string& skinPath);
    /// Nothing, and no call back, without a path.
    void LoadAsync(engine::Node* root, Loaded loaded) override;

    const std::string& prefabPath() const { return mPrefabPath; }

    /// An instance of the template under `root`, at its origin, dressed for the device.
    static engine::Node& make(const std::shared_ptr<engine::Template>& prefab, engine::Node* root,
                              Material_Feature tier);

protected:
    std::string mPrefabPath;
    std::string mPrefabName;
    EquipType mEquipType = EquipType::Arm;
    Material_Feature mHardwareConf = Material_Feature::PBR;
};
