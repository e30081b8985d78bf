#pragma once

#include "framework/quality/equip_type.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class Renderer;
class Template;
class Texture;
} // namespace engine

/// Loads a piece of equipment made of several assets, and dresses it in a skin texture of its own.
class IEquipLoader {
public:
    using Loaded = std::function<void(engine::Node*)>;

    virtual ~IEquipLoader() = default;
    /// Puts each asset under `root` and hands the last to `loaded`; nothing without a path.
    virtual void loadAsync(engine::Node* root, Loaded loaded) = 0;
    /// The same at once; null without a path or without assets.
    virtual engine::Node* loadSync(engine::Node* root) = 0;
};

/// The loader of a piece that may wear a skin: "Prefabs/<Kind>/<name>", and the skin beside it.
class EquipLoader : public IEquipLoader {
public:
    /// A skin of "" or "none" leaves the piece as its template made it.
    virtual void init(const std::string& name, const std::string& skinName, EquipType kind);
    void loadAsync(engine::Node* root, Loaded loaded) override;
    engine::Node* loadSync(engine::Node* root) override;
    /// Finds the mesh renderers of the object, switched off or not, and gives them the skin when it arrives.
    virtual void loadSkin(engine::Node* object);

    const std::string& assetPath() const { return asset_file_path; }
    const std::string& skinPath() const { return assetImg_file_path; }
    bool requiresSkin() const { return requiredLoadSkin; }

protected:
    /// An instance named by the asset, under `root` with its local pose.
    engine::Node& place(const std::shared_ptr<engine::Template>& asset, const std::string& name,
                        engine::Node* root);
    /// The skin, or nothing when it is not a texture, as each renderer's main texture.
    static void dress(const std::vector<engine::Renderer*>& renderers,
                      const std::shared_ptr<engine::Texture>& skin);
    static std::vector<engine::Renderer*> meshRenderersOf(engine::Node& object);

    std::vector<engine::Renderer*> foundRender;
    std::string asset_file_path;
    std::vector<std::string> asset_names;
    std::string assetImg_file_path;
    std::vector<std::string> assetImg_names;
    bool requiredLoadSkin = false;
};
