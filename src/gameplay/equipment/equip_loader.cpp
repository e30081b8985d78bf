/*
 * Turns an equipment name and an optional skin name into paths, instantiates the template under a
 * parent, and puts the skin on its mesh renderers. init must come first, since both loads read the
 * paths and names it stores. Either load places the piece and then starts an asynchronous skin
 * load, so even loadSync can return before the skin is on. The helpers for placing, finding
 * renderers and dressing are shared with derived loaders.
 */
#include "gameplay/equipment/equip_loader.h"

#include "engine/assets/template.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/skinned_mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/scene/kiln_utils.h"

// Every stored value is reset or replaced, so nothing of the previous piece, least of all its
// skin, carries over when a loader is set up again.
void EquipLoader::init(const std::string& name, const std::string& skinName, EquipType kind) {
    foundRender.clear();
    requiredLoadSkin = false;
    const IEquipPath& folder = IEquipPath::of(kind);
    asset_file_path = name.empty() ? std::string{} : folder.assetPath(name);
    // Holds one entry even for an empty name, which keeps the later front() calls valid; the empty
    // path is what stops a load.
    asset_names = {name};
    assetImg_file_path.clear();
    assetImg_names.clear();
    if (!KilnUtils::isNullOrEmprty(skinName)) {
        assetImg_file_path = folder.assetPath(skinName);
        assetImg_names = {skinName};
        requiredLoadSkin = true;
    }
}

engine::Node& EquipLoader::place(const std::shared_ptr<engine::Template>& asset, const std::string& name,
                                 engine::Node* root) {
    engine::Node& instance = engine::instantiate(asset);
    instance.setName(name);
    KilnUtils::AddChild(&instance, root);
    return instance;
}

void EquipLoader::loadAsync(engine::Node* root, Loaded loaded) {
    if (asset_file_path.empty())
        return;
    // The name is copied into the callback, but requiredLoadSkin and the skin path are read from
    // the loader when the template arrives. Keep the loader alive and do not call init again until
    // then.
    const engine::Ref<engine::Node> parent = root;
    ResLoaderMgr::Instance().LoadAsync<engine::Template>(
        asset_file_path, [this, parent, hadRoot = root != nullptr, loaded = std::move(loaded),
                          name = asset_names.front()](std::shared_ptr<engine::Template> asset) {
            // With hadRoot set, a null parent means that the node was destroyed during the load,
            // so nothing is placed and loaded is not called.
            if (!asset || (hadRoot && !parent))
                return;
            engine::Node& made = place(asset, name, parent.get());
            if (requiredLoadSkin)
                loadSkin(&made);
            // Does not wait for the skin, which loadSkin has only requested.
            if (loaded)
                loaded(&made);
        });
}

engine::Node* EquipLoader::loadSync(engine::Node* root) {
    if (asset_file_path.empty())
        return nullptr;
    const auto asset = ResLoaderMgr::Instance().Load<engine::Template>(asset_file_path);
    if (!asset)
        return nullptr;
    engine::Node& made = place(asset, asset_names.front(), root);
    if (requiredLoadSkin)
        loadSkin(&made);
    return &made;
}

// Skinned renderers come first, then plain ones; other kinds of renderer are left out and so never
// take the skin.
std::vector<engine::Renderer*> EquipLoader::meshRenderersOf(engine::Node& object) {
    std::vector<engine::Renderer*> renderers;
    for (auto* skinned : object.getAllInChildren<engine::SkinnedMeshRenderer>(engine::Search::All))
        renderers.push_back(skinned);
    for (auto* mesh : object.getAllInChildren<engine::MeshRenderer>(engine::Search::All))
        renderers.push_back(mesh);
    return renderers;
}

void EquipLoader::dress(const std::vector<engine::Renderer*>& renderers,
                        const std::shared_ptr<engine::Texture>& skin) {
    // A null renderer, or one that yields no material, is passed over without stopping the rest.
    for (engine::Renderer* renderer : renderers)
        if (const auto material = renderer ? renderer->ownMaterial() : nullptr)
            material->setTexture("_MainTex", skin);
}

void EquipLoader::loadSkin(engine::Node* object) {
    if (!object)
        return;
    // The list is refreshed even for a piece without a skin, before the early return.
    foundRender = meshRenderersOf(*object);
    if (!requiredLoadSkin)
        return;
    // The raw pointers could dangle by the time the texture arrives, so the callback holds its own
    // references. It does not capture the loader, which may go or be set up anew meanwhile.
    std::vector<engine::Ref<engine::Renderer>> renderers(foundRender.begin(), foundRender.end());
    ResLoaderMgr::Instance().LoadAsync<engine::Texture>(assetImg_file_path,
                                                        [renderers](std::shared_ptr<engine::Texture> skin) {
                                                            // Only renderers that still exist are dressed; the
                                                            // others have dropped to null.
                                                            std::vector<engine::Renderer*> alive;
                                                            for (const auto& renderer : renderers)
                                                                if (renderer)
                                                                    alive.push_back(renderer.get());
                                                            dress(alive, skin);
                                                        });
}
