#include "framework/loading/res_loader_mgr.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/host/host.h"
#include "engine/scene/scene.h"
#include "framework/boot/core.h"
#include "framework/scene/kiln_utils.h"
#include "framework/tasks/coroutine_provider.h"

#include <filesystem>

namespace {

/// Loads over frames report progress up to this share of the whole for opening the bundle, and the rest
/// for loading from it.
constexpr float openingShare = 0.5f;

template <class... Args>
void safeCall(const std::function<void(Args...)>& callback, std::type_identity_t<Args>... args) {
    if (callback)
        callback(std::move(args)...);
}

engine::scene::Mode sceneMode(ResCacheMode mode) {
    return ResCacheModeExt::IsSet(mode, ResCacheMode::SceneAdditive) ? engine::scene::Mode::Add
                                                                     : engine::scene::Mode::Replace;
}

/// The first scene of a bundle, or none when it has none.
std::shared_ptr<engine::SceneAsset> firstScene(engine::Bundle& bundle) {
    const std::vector<std::string> scenes = bundle.scenePaths();
    return scenes.empty() ? nullptr : bundle.load<engine::SceneAsset>(scenes.front());
}

} // namespace

std::string ResLoaderMgr::Order::nameInBundle() const {
    return KilnUtils::getAssetName(assetOrFileName());
}

std::string ResLoaderMgr::getBasePath(const std::string& file_name) {
    // The data folder is the game's persistent root.
    return (std::filesystem::path(engine::host().dataFolder()) / (file_name + AB_Ext)).string();
}

bool ResLoaderMgr::loadFlag(ResCacheMode mode) {
    return ResCacheModeExt::IsSet(mode, ResCacheMode::AssetBundle) &&
           !ResCacheModeExt::IsSet(mode, ResCacheMode::Prefab);
}

std::shared_ptr<engine::Bundle> ResLoaderMgr::loadOnlyAb(const std::string& asset_file_name) const {
    return engine::Bundle::open(getBasePath(asset_file_name));
}

ResLoaderMgr::AssetPtr ResLoaderMgr::Load(const std::string& file_name, const std::string& asset_name,
                                          ResCacheMode mode) {
    return load({file_name, asset_name, mode});
}

ResLoaderMgr::AssetPtr ResLoaderMgr::load(const Order& order) {
    if (order.has(ResCacheMode::No_Cache))
        return loadUncached(order);
    if (const auto found = cache.find(order.fileName); found != cache.end())
        return found->second;
    AssetPtr asset = loadFlag(order.mode) ? loadFromBundleNow(order)
                                          : engine::resources().load(order.fileName, *order.kind);
    cache.emplace(order.fileName, asset);
    return asset;
}

ResLoaderMgr::AssetPtr ResLoaderMgr::loadUncached(const Order& order) {
    if (order.has(ResCacheMode::Prefab) || !order.has(ResCacheMode::AssetBundle))
        return engine::resources().load(order.fileName, *order.kind);
    return loadFromBundleNow(order);
}

ResLoaderMgr::AssetPtr ResLoaderMgr::loadFromBundleNow(const Order& order) {
    const std::shared_ptr<engine::Bundle> bundle = loadOnlyAb(order.fileName);
    if (!bundle)
        return nullptr;
    assetCache[order.fileName] = bundle;
    return bundle->load(order.nameInBundle(), *order.kind);
}

const ResLoaderMgr::AssetPtr* ResLoaderMgr::cached(const Order& order) const {
    if (order.has(ResCacheMode::No_Cache))
        return nullptr;
    const auto found = cache.find(order.fileName);
    return found == cache.end() ? nullptr : &found->second;
}

engine::RoutineHandle ResLoaderMgr::LoadAsync(const std::string& name, const std::string& asset_name,
                                              ResCacheMode mode, Progress progress, Loaded jobdone) {
    return loadAsync({name, asset_name, mode}, std::move(progress), std::move(jobdone));
}

engine::RoutineHandle ResLoaderMgr::loadAsync(Order order, Progress progress, Loaded jobdone) {
    const bool fromBundle = loadFlag(order.mode);
    return CoroutineProvider::Instance().startRoutine(
        fromBundle ? loadFromBundle(std::move(order), std::move(progress), std::move(jobdone))
                   : loadResource(std::move(order), std::move(progress), std::move(jobdone)));
}

engine::Routine ResLoaderMgr::loadResource(Order order, Progress progress, Loaded jobdone) {
    if (const AssetPtr* hit = cached(order)) {
        safeCall(jobdone, *hit, order.fileName, order.assetName);
        co_return;
    }
    const auto request = engine::resources().loadAsync(order.fileName, *order.kind);
    while (!request->isDone()) {
        safeCall(progress, request->progress());
        co_yield engine::nextFrame;
    }
    // One frame more on the finished request, as the engine's own loads take.
    co_yield engine::nextFrame;
    const AssetPtr asset = request->result();
    if (order.has(ResCacheMode::Cache))
        cache[order.fileName] = asset;
    safeCall(jobdone, asset, order.fileName, order.assetName);
}

engine::Routine ResLoaderMgr::loadFromBundle(Order order, Progress progress, Loaded jobdone) {
    if (const AssetPtr* hit = cached(order)) {
        safeCall(jobdone, *hit, order.fileName, order.assetOrFileName());
        co_return;
    }
    const auto opening = engine::Bundle::openAsync(getBasePath(order.fileName));
    while (!opening->isDone()) {
        safeCall(progress, openingShare * opening->progress());
        co_yield engine::nextFrame;
    }
    const std::shared_ptr<engine::Bundle> bundle = opening->result();
    if (!bundle) {
        safeCall(jobdone, AssetPtr(), order.fileName, order.assetName);
        co_return;
    }
    const std::string inBundle = order.nameInBundle();
    const auto loading = bundle->loadAsync(inBundle, *order.kind);
    while (!loading->isDone()) {
        safeCall(progress, openingShare + (1 - openingShare) * loading->progress());
        co_yield engine::nextFrame;
    }
    const AssetPtr asset = loading->result();
    if (order.has(ResCacheMode::Cache))
        cache[order.fileName] = asset;
    // The bundle closes when this ends; what was loaded from it stays.
    safeCall(jobdone, asset, order.fileName, inBundle);
}

ResLoaderMgr::Assets ResLoaderMgr::LoadAssets(const std::string& file_name, const Names& asset_names) {
    const std::shared_ptr<engine::Bundle> bundle = loadOnlyAb(file_name);
    if (!asset_names)
        return bundle ? bundle->loadAll() : Assets();
    Assets assets;
    for (const std::string& name : *asset_names)
        assets.push_back(bundle ? bundle->load(name) : nullptr);
    return assets;
}

engine::RoutineHandle ResLoaderMgr::LoadAssetsAsync(const std::string& file_name, const Names& asset_names,
                                                    AssetsLoaded jobdone) {
    return CoroutineProvider::Instance().startRoutine(
        asset_names ? loadMoreAb(file_name, *asset_names, jobdone) : loadAll(file_name, jobdone));
}

engine::Routine ResLoaderMgr::loadMoreAb(std::string file_name, std::vector<std::string> asset_names,
                                         AssetsLoaded jobdone) {
    const auto opening = engine::Bundle::openAsync(getBasePath(file_name));
    co_yield opening;
    const std::shared_ptr<engine::Bundle> bundle = opening->result();
    // Each load has its own results, so loads that run at the same time keep theirs apart.
    Assets results(asset_names.size());
    for (std::size_t index = 0; bundle && index < asset_names.size(); ++index)
        co_yield loadSingleAseet(bundle, asset_names[index], &results[index]);
    safeCall(jobdone, results, KilnUtils::getAssetName(file_name));
}

engine::Routine ResLoaderMgr::loadSingleAseet(std::shared_ptr<engine::Bundle> bundle, std::string name,
                                              AssetPtr* result) {
    const auto loading = bundle->loadAsync(name);
    co_yield loading;
    *result = loading->result();
}

engine::Routine ResLoaderMgr::loadAll(std::string file_name, AssetsLoaded jobdone) {
    const auto opening = engine::Bundle::openAsync(getBasePath(file_name));
    co_yield opening;
    Assets assets;
    if (const std::shared_ptr<engine::Bundle> bundle = opening->result()) {
        const auto loading = bundle->loadAllAsync();
        co_yield loading;
        assets = loading->result();
    }
    safeCall(jobdone, assets, KilnUtils::getAssetName(file_name));
}

void ResLoaderMgr::LoadScene(const std::string& name, ResCacheMode mode) {
    if (!loadFlag(mode)) {
        engine::scene::load(name);
        return;
    }
    if (const std::shared_ptr<engine::Bundle> bundle = loadOnlyAb(name))
        if (const auto scene = firstScene(*bundle))
            engine::scene::load(*scene);
}

void ResLoaderMgr::LoadSceneAsync(const std::string& name, ResCacheMode mode, SceneProgress progress,
                                  SceneLoaded jobdone) {
    CoroutineProvider::Instance().startRoutine(
        loadFlag(mode) ? loadBundleScene(name, mode, std::move(progress), std::move(jobdone))
                       : loadPackageScene(name, mode, std::move(progress), std::move(jobdone)));
}

engine::Routine ResLoaderMgr::loadPackageScene(std::string name, ResCacheMode mode, SceneProgress progress,
                                               SceneLoaded jobdone) {
    const std::string previous = engine::scene::activeName();
    const auto loading = engine::scene::loadAsync(name, sceneMode(mode));
    if (!progress)
        co_yield loading;
    while (!loading->isDone()) {
        progress(name, loading->progress());
        co_yield engine::nextFrame;
    }
    if (loading->result())
        KilnUtils::JumpToScene(Core::GameFSM, previous, name);
    safeCall(jobdone, name);
}

engine::Routine ResLoaderMgr::loadBundleScene(std::string name, ResCacheMode mode, SceneProgress progress,
                                              SceneLoaded jobdone) {
    const auto opening = engine::Bundle::openAsync(getBasePath(name));
    while (!opening->isDone()) {
        safeCall(progress, name, openingShare * opening->progress());
        co_yield engine::nextFrame;
    }
    const std::shared_ptr<engine::Bundle> bundle = opening->result();
    if (const auto scene = bundle ? firstScene(*bundle) : nullptr) {
        const auto loading = engine::scene::loadAsync(scene, sceneMode(mode));
        while (!loading->isDone()) {
            safeCall(progress, name, openingShare + (1 - openingShare) * loading->progress());
            co_yield engine::nextFrame;
        }
    }
    safeCall(jobdone, name);
}
