/*
 * Builds a template path from a kind and a name, loads it, and returns an instance whose materials
 * suit the device tier. init sets the state that LoadAsync copies into its callback, and make does
 * the placing and dressing without any loader state.
 */
#include "gameplay/equipment/equip_prefab_loader.h"

#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "framework/loading/res_loader_mgr.h"
#include "framework/quality/renderer_gather.h"
#include "framework/scene/kiln_utils.h"

#include <stdexcept>

void EquipPrefabLoader::init(std::string name, Material_Feature tier, EquipType kind) {
    // The path is built before the name is moved away on the next line.
    mPrefabPath = name.empty() ? std::string{} : IEquipPath::of(kind).assetPath(name);
    mPrefabName = std::move(name);
    mEquipType = kind;
    mHardwareConf = tier;
}

void EquipPrefabLoader::skip(const std::string& /*skinPath*/) {
    throw std::logic_error("Do NOT SUPPORT CHANGE SKIN RIGHT NOW!");
}

void EquipPrefabLoader::LoadAsync(engine::Node* root, Loaded loaded) {
    if (mPrefabPath.empty())
        return;
    engine::Ref<engine::Node> parent = root;
    const bool hadRoot = root != nullptr;
    // Everything needed is captured by value and the loader itself is not, so it may be set up
    // again or destroyed while this load runs.
    ResLoaderMgr::Instance().LoadAsync<engine::Template>(
        mPrefabPath, [tier = mHardwareConf, parent, hadRoot, loaded,
                      path = mPrefabPath](std::shared_ptr<engine::Template> prefab) {
            if (!prefab)
                throw std::runtime_error("the equipment \"" + path + "\" is missing");
            if (hadRoot && !parent)
                return; // the rig it was meant for has gone
            engine::Node& made = make(prefab, parent.get(), tier);
            if (loaded)
                loaded(&made);
        });
}

engine::Node& EquipPrefabLoader::make(const std::shared_ptr<engine::Template>& prefab, engine::Node* root,
                                      Material_Feature tier) {
    engine::Node& instance = engine::instantiate(prefab);
    // Clears any offset saved in the template; rotation and scale are not touched here.
    instance.setLocalPosition({0, 0, 0});
    KilnUtils::AddChild(&instance, root);
    // The gatherer is optional: a piece without one keeps the materials of its template.
    if (auto* gather = instance.getInChildren<RendererGather>(engine::Search::All))
        gather->ApplyMaterial(tier);
    return instance;
}
