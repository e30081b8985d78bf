#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/operation.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace engine {

using AssetRequest = Request<std::shared_ptr<Asset>>;

/// A place where assets are found by path, without their extension. An asset is loaded once and then shared.
///
/// A missing asset gives null in silence. A damaged one gives null and one error that names its file.
class AssetSource : public std::enable_shared_from_this<AssetSource> {
public:
    virtual ~AssetSource() = default;

    template <class Kind>
    std::shared_ptr<Kind> load(std::string_view path) {
        return std::static_pointer_cast<Kind>(load(path, typeid(Kind)));
    }
    /// With `typeid(Asset)`, whatever kind of asset has that path.
    std::shared_ptr<Asset> load(std::string_view path, const std::type_info& kind = typeid(Asset));
    std::shared_ptr<AssetRequest> loadAsync(std::string path, const std::type_info& kind = typeid(Asset));

    /// An asset that the file `neededBy` of this source cannot do without. The package's resources are
    /// tried too, and a missing asset is logged, once.
    template <class Kind>
    std::shared_ptr<Kind> dependency(std::string_view path, std::string_view neededBy) {
        return std::static_pointer_cast<Kind>(dependency(path, typeid(Kind), neededBy));
    }
    std::shared_ptr<Asset> dependency(std::string_view path, const std::type_info& kind,
                                      std::string_view neededBy);

    /// One for each file that is an asset, in the order of their names.
    std::vector<std::shared_ptr<Asset>> loadAll();
    std::shared_ptr<Request<std::vector<std::shared_ptr<Asset>>>> loadAllAsync();

    /// Lets go of the assets that nobody else holds.
    void releaseUnused();

    /// The bytes of a file, by its name with the extension.
    virtual std::optional<std::string> read(const std::string& fileName) const = 0;
    virtual std::vector<std::string> fileNames() const = 0;

protected:
    /// How errors name a file of this source.
    virtual std::string describe(const std::string& fileName) const { return fileName; }

private:
    struct Kind;
    struct Lookup {
        bool fileExists = false;
        std::shared_ptr<Asset> asset;
    };

    Lookup lookUp(std::string_view path, const std::type_info& kind);
    Lookup lookUpFile(std::string_view path, const Kind& kind);

    friend void registerAssetKind(const std::type_info&, std::string, AssetLoader);
    static std::vector<Kind>& kinds();

    std::map<std::pair<std::string, int>, std::shared_ptr<Asset>> loaded;
    std::set<std::string, std::less<>> reportedMissing;
};

/// The folder "Resources" of the package.
AssetSource& resources();

/// A zip of assets, with the extension ".ab". What was loaded from it outlives it.
class Bundle final : public AssetSource {
public:
    /// Null when the file is missing; null and an error when it is no zip.
    static std::shared_ptr<Bundle> open(const std::string& file);
    static std::shared_ptr<Request<std::shared_ptr<Bundle>>> openAsync(std::string file);

    /// The paths of the scenes in it (files ending in ".scene.json"), for `load<SceneAsset>`.
    std::vector<std::string> scenePaths() const;

    std::optional<std::string> read(const std::string& fileName) const override;
    std::vector<std::string> fileNames() const override;

private:
    std::string describe(const std::string& fileName) const override;

    std::string archiveName;
    std::map<std::string, std::string> files;
};

} // namespace engine
