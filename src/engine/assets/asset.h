#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class AssetSource;

/// Something loaded from content and shared by all who use it, through a `std::shared_ptr`.
class Asset {
public:
    virtual ~Asset() = default;

    /// The last piece of its path, without the extension.
    const std::string& name() const { return assetName; }
    void setName(std::string name) { assetName = std::move(name); }

    /// A model answers "path#name" with the mesh or clip of that name and kind.
    virtual std::shared_ptr<Asset> part(std::string_view /*name*/, const std::type_info& /*kind*/) const {
        return nullptr;
    }

private:
    std::string assetName;
};

/// A file on its way to becoming an asset.
struct AssetFile {
    std::string path;     ///< "Sound/click"
    std::string fileName; ///< "Sound/click.ogg"
    std::string bytes;
    AssetSource& source; ///< Where the assets that it names are looked for.
};

/// Throws when the file is damaged; the message need not name the file.
using AssetLoader = std::function<std::shared_ptr<Asset>(AssetFile& file)>;

void registerAssetKind(const std::type_info& kind, std::string extension, AssetLoader loader);

/// Says that `load<Kind>(path)` is answered by `loader` from the file `path + extension`. A kind may have
/// several extensions and an extension several kinds; the one registered first is tried first. Kinds live as
/// long as the process, and a kind registered again with the same extension keeps its first loader, so every
/// engine's `install` may register all it knows, as it does its components.
template <class Kind>
void registerAssetKind(std::string extension, AssetLoader loader) {
    registerAssetKind(typeid(Kind), std::move(extension), std::move(loader));
}

/// Says that a file ending in `extension` is read by the loader of the asset beside it ("a.png" reads
/// "a.sprite.json"), and is no asset of its own: `AssetSource::loadAll` passes it by rather than take it for
/// a template.
void registerSidecarExtension(std::string extension);

} // namespace engine
