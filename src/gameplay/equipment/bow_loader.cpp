/*
 * Loads a bow template and, when a skin is required, its texture first, so that placing and
 * dressing happen in one step. The asynchronous path chains two loads, skin then template, and
 * hands the skin over through the _texture member. The synchronous path does the same in order and
 * turns a failure to load or place the template into a crash report and a null result. Paths,
 * names and the skin switch come from the base loader's init, which has to run first.
 */
#include "gameplay/equipment/bow_loader.h"

#include "engine/assets/template.h"
#include "engine/host/host.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/node.h"
#include "framework/loading/res_loader_mgr.h"

#include <exception>

engine::Node* BowLoader::placeAll(const std::shared_ptr<engine::Template>& asset, engine::Node* root) {
    // Dressing follows placing directly, with a texture already in hand, so the caller receives
    // the node with its skin applied.
    engine::Node& made = place(asset, asset_names.front(), root);
    if (requiredLoadSkin)
        dress(meshRenderersOf(made), _texture);
    return &made;
}

void BowLoader::loadModel(engine::Node* root, Loaded loaded) {
    // The reference lets the callback tell whether the parent still exists. The callback also uses
    // this loader, which must outlive the load.
    const engine::Ref<engine::Node> parent = root;
    ResLoaderMgr::Instance().LoadAsync<engine::Template>(
        asset_file_path, [this, parent, hadRoot = root != nullptr,
                          loaded = std::move(loaded)](std::shared_ptr<engine::Template> asset) {
            // A null parent alone is ambiguous: hadRoot separates a bow meant to have no parent
            // from one whose parent has gone, which is dropped without calling loaded.
            if (!asset || (hadRoot && !parent))
                return;
            engine::Node* made = placeAll(asset, parent.get());
            if (loaded)
                loaded(made);
        });
}

void BowLoader::loadAsync(engine::Node* root, Loaded loaded) {
    if (asset_file_path.empty())
        return;
    if (!requiredLoadSkin) {
        loadModel(root, std::move(loaded));
        return;
    }
    // The parent is watched here as well, since it may go during the skin's load, before the
    // template is even asked for.
    const engine::Ref<engine::Node> parent = root;
    ResLoaderMgr::Instance().LoadAsync<engine::Texture>(
        assetImg_file_path, [this, parent, hadRoot = root != nullptr,
                             loaded = std::move(loaded)](std::shared_ptr<engine::Texture> skin) {
            // Stored before the template is requested, because placeAll reads it from the member.
            // A null skin does not stop the bow from loading.
            _texture = std::move(skin);
            if (hadRoot && !parent)
                return;
            loadModel(parent.get(), loaded);
        });
}

engine::Node* BowLoader::loadSync(engine::Node* root) {
    if (requiredLoadSkin)
        _texture = ResLoaderMgr::Instance().Load<engine::Texture>(assetImg_file_path);
    try {
        const auto asset = asset_file_path.empty()
                               ? nullptr
                               : ResLoaderMgr::Instance().Load<engine::Template>(asset_file_path);
        // A missing path and a failed load both become an exception here, so they share the report
        // below.
        if (!asset)
            throw std::runtime_error("the bow's template is missing");
        return placeAll(asset, root);
    } catch (const std::exception& failure) {
        const std::string path = asset_file_path.empty() ? "null" : asset_file_path;
        const std::string name =
            asset_names.empty() || asset_names.front().empty() ? "null" : asset_names.front();
        engine::host().reportCrash("Android Load Bow AssetBundle Error.", "asset_file_path" + path + ";" +
                                                                              "asset_names = " + name + "\n" +
                                                                              failure.what());
        return nullptr;
    }
}
