/*
 * Finds an asset by its bundle and name, loading either only on the first request. The asset map
 * is asked first, then the bundle map, and both keep failures as null until `clearAll`.
 */
#include "targets/cached_manager.h"

#include "engine/assets/asset_source.h"
#include "framework/boot/core.h"
#include "framework/loading/res_loader_mgr.h"

std::shared_ptr<engine::Asset> CachedManager::loadAsset(const std::string& asset_file,
                                                        const std::string& asset_name) {
    const std::string key = asset_file + "/" + asset_name;
    if (const auto cached = cachedObj.find(key); cached != cachedObj.end())
        return cached->second;
    auto bundle = cachedAb.find(asset_file);
    // A null bundle is stored as well, so a later request for another asset in it does not load
    // again.
    if (bundle == cachedAb.end())
        bundle =
            cachedAb.emplace(asset_file, Core::ResLoader ? Core::ResLoader->loadOnlyAb(asset_file) : nullptr)
                .first;
    std::shared_ptr<engine::Asset> asset = bundle->second ? bundle->second->load(asset_name) : nullptr;
    cachedObj[key] = asset;
    return asset;
}

void CachedManager::clearAll() {
    cachedAb.clear();
    cachedObj.clear();
}
