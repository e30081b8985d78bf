#pragma once

#include "engine/assets/asset.h"
#include "framework/lifetime/singleton.h"
#include "framework/loading/loader_interfaces.h"

#include <map>

namespace engine {
class Bundle;
}

/// The one loader of screens, models, effects and scenes: from the package's resources, or from bundles in
/// the data folder. What takes frames runs on `CoroutineProvider`, so its callbacks can outlive their scene.
class ResLoaderMgr final : public Singleton<ResLoaderMgr>,
                           public IResLoader<engine::Asset>,
                           public IAssetLoader<engine::Asset>,
                           public IResCache<engine::Asset>,
                           public ISceneLoader {
public:
    using AssetPtr = std::shared_ptr<engine::Asset>;

    static constexpr const char* AB_Ext = ".ab";

    /// The everyday form of `Load`: `Load<engine::Template>("UnPack/ShopRoot")`.
    template <class Kind>
    std::shared_ptr<Kind> Load(const std::string& file_name, ResCacheMode mode = uncachedPrefab) {
        return std::dynamic_pointer_cast<Kind>(load({file_name, {}, mode, &typeid(Kind)}));
    }

    /// The everyday form of `LoadAsync`: `jobdone` gets only the asset, or null.
    template <class Kind>
    engine::RoutineHandle LoadAsync(const std::string& name,
                                    std::function<void(std::shared_ptr<Kind>)> jobdone,
                                    ResCacheMode mode = uncachedPrefab, Progress progress = {}) {
        return loadAsync({name, {}, mode, &typeid(Kind)}, std::move(progress),
                         [jobdone](const AssetPtr& asset, const auto&...) {
                             SafeInvoke(jobdone, std::dynamic_pointer_cast<Kind>(asset));
                         });
    }

    AssetPtr Load(const std::string& file_name, const std::string& asset_name, ResCacheMode mode) override;
    engine::RoutineHandle LoadAsync(const std::string& name, const std::string& asset_name, ResCacheMode mode,
                                    Progress progress, Loaded jobdone) override;

    Assets LoadAssets(const std::string& file_name, const Names& asset_names) override;
    engine::RoutineHandle LoadAssetsAsync(const std::string& file_name, const Names& asset_names,
                                          AssetsLoaded jobdone) override;

    void AddCache(AssetPtr t, const std::string& name) override { cache.emplace(name, std::move(t)); }
    void FreeCache(const std::string& name) override { cache.erase(name); }
    void FreeAll() override { cache.clear(); }

    void LoadScene(const std::string& name, ResCacheMode mode) override;
    void LoadSceneAsync(const std::string& name, ResCacheMode mode, SceneProgress progress,
                        SceneLoaded jobdone) override;

    /// Opens a bundle for the caller to keep. Null when it is missing.
    std::shared_ptr<engine::Bundle> loadOnlyAb(const std::string& asset_file_name) const;
    /// Closes a bundle that `Load` left open. What was loaded from it stays.
    void UnLoad(const std::string& file_name) { assetCache.erase(file_name); }

    /// The full path of a bundle.
    static std::string getBasePath(const std::string& file_name);
    /// Whether the mode loads from a bundle.
    static bool loadFlag(ResCacheMode mode);

    template <class T>
    static void SafeInvoke(const std::function<void(T)>& act, std::type_identity_t<T> t) {
        if (act)
            act(std::move(t));
    }

private:
    /// What one load asks for.
    struct Order {
        std::string fileName;
        std::string assetName;
        ResCacheMode mode;
        const std::type_info* kind = &typeid(engine::Asset);

        bool has(ResCacheMode flag) const { return ResCacheModeExt::IsSet(mode, flag); }
        const std::string& assetOrFileName() const { return assetName.empty() ? fileName : assetName; }
        std::string nameInBundle() const;
    };

    AssetPtr load(const Order& order);
    AssetPtr loadUncached(const Order& order);
    /// Keeps the bundle open in `assetCache`.
    AssetPtr loadFromBundleNow(const Order& order);
    engine::RoutineHandle loadAsync(Order order, Progress progress, Loaded jobdone);
    engine::Routine loadResource(Order order, Progress progress, Loaded jobdone);
    engine::Routine loadFromBundle(Order order, Progress progress, Loaded jobdone);
    /// One asset at a time, in the order of the names.
    engine::Routine loadMoreAb(std::string file_name, std::vector<std::string> asset_names,
                               AssetsLoaded jobdone);
    engine::Routine loadSingleAseet(std::shared_ptr<engine::Bundle> bundle, std::string name,
                                    AssetPtr* result);
    engine::Routine loadAll(std::string file_name, AssetsLoaded jobdone);
    engine::Routine loadPackageScene(std::string name, ResCacheMode mode, SceneProgress progress,
                                     SceneLoaded jobdone);
    engine::Routine loadBundleScene(std::string name, ResCacheMode mode, SceneProgress progress,
                                    SceneLoaded jobdone);
    /// Null when the order may not read the cache, or the cache has no entry for it.
    const AssetPtr* cached(const Order& order) const;

    /// By file name. A missing asset is remembered as null.
    std::map<std::string, AssetPtr> cache;
    std::map<std::string, std::shared_ptr<engine::Bundle>> assetCache;
};
