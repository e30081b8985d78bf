#pragma once

/// Flags that say where `ResLoaderMgr` loads from, and whether it keeps what it loaded.
enum class ResCacheMode {
    No_Cache = 1,
    Cache = 2,
    /// From the package's resources. Wins over `AssetBundle`.
    Prefab = 4,
    /// From a bundle in the data folder.
    AssetBundle = 8,
    /// Adds a scene to the loaded ones.
    SceneAdditive = 16,
};

constexpr ResCacheMode operator|(ResCacheMode a, ResCacheMode b) {
    return static_cast<ResCacheMode>(static_cast<int>(a) | static_cast<int>(b));
}

/// How nearly every screen and model is loaded.
inline constexpr ResCacheMode uncachedPrefab = ResCacheMode::Prefab | ResCacheMode::No_Cache;
inline constexpr ResCacheMode cachedPrefab = ResCacheMode::Prefab | ResCacheMode::Cache;

struct ResCacheModeExt {
    /// Whether every bit of `tocheck` is set in `flag`.
    static constexpr bool IsSet(ResCacheMode flag, ResCacheMode tocheck) { return (flag | tocheck) == flag; }
};
