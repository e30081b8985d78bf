#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class Asset;
class Bundle;
} // namespace engine

/// Keeps the bundles and assets that it has been asked for.
class CachedManager {
public:
    /// Null when the bundle or the asset is missing, which is remembered too.
    std::shared_ptr<engine::Asset> loadAsset(const std::string& asset_file, const std::string& asset_name);
    /// Assets that were handed out stay loaded.
    void clearAll();

private:
    std::map<std::string, std::shared_ptr<engine::Bundle>> cachedAb;
    std::map<std::string, std::shared_ptr<engine::Asset>> cachedObj;
};
