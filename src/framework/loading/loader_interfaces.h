#pragma once

#include "engine/scene/routine.h"
#include "framework/loading/res_cache_mode.h"

#include <optional>
#include <string>
#include <vector>

// The four faces of `ResLoaderMgr`. Every callback may be empty. What is missing loads as null.

/// Loads one asset. In a bundle it is the one named `asset_name`, or else the one named as the file is.
template <class T>
class IResLoader {
public:
    /// From 0 up to, but never, 1.
    using Progress = std::function<void(float)>;
    /// Gets the asset, the file name and the asset name.
    using Loaded = std::function<void(std::shared_ptr<T>, const std::string&, const std::string&)>;

    /// Caches, by the file name alone, in every mode without `No_Cache`.
    virtual std::shared_ptr<T> Load(const std::string& file_name, const std::string& asset_name,
                                    ResCacheMode mode) = 0;

    /// Reads the cache in every mode without `No_Cache`, and writes it only with `Cache`. A cache hit calls
    /// back before this returns.
    virtual engine::RoutineHandle LoadAsync(const std::string& name, const std::string& asset_name,
                                            ResCacheMode mode, Progress progress, Loaded jobdone) = 0;

protected:
    ~IResLoader() = default;
};

/// Loads several assets of a bundle: the named ones in order, or all of them when no names are given.
template <class T>
class IAssetLoader {
public:
    using Names = std::optional<std::vector<std::string>>;
    using Assets = std::vector<std::shared_ptr<T>>;
    /// Gets the assets and the bundle's name.
    using AssetsLoaded = std::function<void(const Assets&, const std::string&)>;

    virtual Assets LoadAssets(const std::string& file_name, const Names& asset_names) = 0;
    virtual engine::RoutineHandle LoadAssetsAsync(const std::string& file_name, const Names& asset_names,
                                                  AssetsLoaded jobdone) = 0;

protected:
    ~IAssetLoader() = default;
};

template <class T>
class IResCache {
public:
    /// Does nothing when the name is taken.
    virtual void AddCache(std::shared_ptr<T> t, const std::string& name) = 0;
    virtual void FreeCache(const std::string& name) = 0;
    virtual void FreeAll() = 0;

protected:
    ~IResCache() = default;
};

/// Loads a scene of the package, or the first scene of a bundle.
class ISceneLoader {
public:
    using SceneProgress = std::function<void(const std::string&, float)>;
    using SceneLoaded = std::function<void(const std::string&)>;

    /// Tells nobody of the change.
    virtual void LoadScene(const std::string& name, ResCacheMode mode) = 0;

    /// A change to a scene of the package is reported to `GamePlayFSM` before `jobdone`. A scene that cannot
    /// be loaded changes nothing and is not reported, but `jobdone` is still called.
    virtual void LoadSceneAsync(const std::string& name, ResCacheMode mode, SceneProgress progress,
                                SceneLoaded jobdone) = 0;

protected:
    ~ISceneLoader() = default;
};
