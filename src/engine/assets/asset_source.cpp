/*
 * Turns paths without extensions into shared assets, trying the registered kinds in order until
 * one's extension names an existing file. `load`, `dependency` and `loadAll` all end in
 * `lookUpFile`, which reads the bytes, runs the kind's loader and keeps the result under the path
 * and the kind's index. Folders and zip bundles differ in how they list, read and describe files;
 * the lookups are common to both. The kinds and the sidecar extensions are lists shared by all
 * sources, so whatever a load relies on must be registered before it.
 */
#include "engine/assets/asset_source.h"

#include "engine/assets/package.h"
#include "engine/assets/template.h"
#include "engine/assets/template_builder.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/host/host.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace engine {

// The position of a kind in `kinds()` is half of the cache key in `loaded`, so the list may grow
// at its end but must not be reordered or shortened.
struct AssetSource::Kind {
    const std::type_info* type;
    std::string extension;
    AssetLoader loader;
};

namespace {

/// Splits "Models/bow#pull" into the file's path and the name of the part.
std::pair<std::string_view, std::string_view> splitPart(std::string_view path) {
    // Only the first '#' splits, so "a#b#c" gives "a" and "b#c". Both views point into the
    // caller's text and must not outlive it.
    const std::size_t hash = path.find('#');
    if (hash == std::string_view::npos)
        return {path, {}};
    return {path.substr(0, hash), path.substr(hash + 1)};
}

std::string lastPiece(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

/// Says what went wrong with a file, naming it once even when the problem names it too.
std::string problemWith(const std::string& described, const std::string& fileName, std::string_view problem) {
    // `FieldReader::fail` already begins its message with the file's name. In a bundle, "a.json:
    // size: ..." thus becomes "a.json in x.ab: size: ..." rather than naming a.json twice.
    const std::string prefix = fileName + ": ";
    if (problem.starts_with(prefix))
        problem.remove_prefix(prefix.size());
    return fmt::format("{}: {}", described, problem);
}

/// A folder of loose files, such as the package's resources.
class FolderSource final : public AssetSource {
public:
    explicit FolderSource(std::filesystem::path root) : root(std::move(root)) {}

    std::optional<std::string> read(const std::string& fileName) const override {
        const std::filesystem::path file = root / fileName;
        std::error_code error;
        // A folder or a missing file gives nothing, and the error code keeps the check from
        // throwing.
        if (!std::filesystem::is_regular_file(file, error))
            return std::nullopt;
        return readFile(file.string());
    }

    std::vector<std::string> fileNames() const override {
        std::vector<std::string> names;
        std::error_code error;
        // With the error code, a root that does not exist gives the end iterator at once, and so
        // an empty list instead of an exception.
        for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
            if (entry->is_regular_file())
                names.push_back(entry->path().lexically_relative(root).generic_string());
        // Directory iteration has no set order. Sorting gives `loadAll` its order by name, which a
        // bundle gets from its map.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path root;
};

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

std::string zipProblem(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to `error`, so it is copied before `zip_error_fini` frees it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string readEntry(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    // The size from the stat call sets the buffer below, so the entry is opened only if that call
    // succeeded.
    zip_file_t* entry =
        zip_stat_index(archive, index, 0, &stat) == 0 ? zip_fopen_index(archive, index, 0) : nullptr;
    if (!entry)
        throw std::runtime_error(zip_strerror(archive));
    std::string bytes(stat.size, '\0');
    const zip_int64_t count = zip_fread(entry, bytes.data(), bytes.size());
    zip_fclose(entry);
    if (count < 0 || static_cast<zip_uint64_t>(count) != stat.size)
        throw std::runtime_error("an entry is cut short");
    return bytes;
}

} // namespace

void registerAssetKind(const std::type_info& kind, std::string extension, AssetLoader loader) {
    std::vector<AssetSource::Kind>& kinds = AssetSource::kinds();
    // Loads under way may be reading the list, so what is known already is left as it is.
    if (std::ranges::any_of(
            kinds, [&](const auto& known) { return *known.type == kind && known.extension == extension; }))
        return;
    // Appending keeps the indices in existing cache keys valid, and leaves earlier registrations
    // ahead in the search.
    kinds.push_back({&kind, std::move(extension), std::move(loader)});
}

namespace {
std::vector<std::string>& sidecarExtensions() {
    static std::vector<std::string> all;
    return all;
}

bool isSidecar(const std::string& fileName) {
    return std::ranges::any_of(sidecarExtensions(),
                               [&](const std::string& extension) { return fileName.ends_with(extension); });
}
} // namespace

void registerSidecarExtension(std::string extension) {
    // Loads under way may be reading the list, so what is known already is left as it is.
    if (std::ranges::find(sidecarExtensions(), extension) == sidecarExtensions().end())
        sidecarExtensions().push_back(std::move(extension));
}

// Templates have index 0 and scenes index 1; registered kinds follow from 2. Asking for "a" as any
// kind therefore tries "a.json" before "a.scene.json".
std::vector<AssetSource::Kind>& AssetSource::kinds() {
    // A scene in a bundle ends in ".scene.json"; the longer extension wins when both fit a file.
    static std::vector<Kind> all{{&typeid(Template), ".json", loadTemplate},
                                 {&typeid(SceneAsset), ".scene.json", loadSceneAsset}};
    return all;
}

std::shared_ptr<Asset> AssetSource::load(std::string_view path, const std::type_info& kind) {
    const auto [filePath, part] = splitPart(path);
    if (part.empty())
        return lookUp(filePath, kind).asset;
    // The kind asked for is that of the part, not of the file that holds it, so the file is looked
    // up as any kind and then asked for the part.
    const std::shared_ptr<Asset> whole = lookUp(filePath, typeid(Asset)).asset;
    return whole ? whole->part(part, kind) : nullptr;
}

std::shared_ptr<AssetRequest> AssetSource::loadAsync(std::string path, const std::type_info& kind) {
    // Holding `self` keeps the source alive until the request is done, so the source must itself
    // be owned by a shared pointer. The type info lives as long as the program, so its address is
    // enough.
    return AssetRequest::start([self = shared_from_this(), path = std::move(path), kind = &kind] {
        return self->load(path, *kind);
    });
}

std::shared_ptr<Asset> AssetSource::dependency(std::string_view path, const std::type_info& kind,
                                               std::string_view neededBy) {
    const auto [filePath, part] = splitPart(path);
    const std::type_info& fileKind = part.empty() ? kind : typeid(Asset);
    Lookup found = lookUp(filePath, fileKind);
    // Only a file that does not exist here is sought in the resources. A damaged one here still
    // hides one of the same path there.
    if (!found.fileExists && hasHost() && &resources() != this)
        found = resources().lookUp(filePath, fileKind);
    if (found.fileExists && !found.asset)
        return nullptr; // Damaged, and already reported.
    if (found.asset && part.empty())
        return found.asset;
    // A file that exists but lacks the part falls through and is reported as missing, under the
    // full path with its '#'.
    if (found.asset)
        if (std::shared_ptr<Asset> piece = found.asset->part(part, kind))
            return piece;
    // The set belongs to this source and is keyed by path alone, so a second file that needs the
    // same missing asset logs nothing more.
    if (reportedMissing.emplace(path).second)
        log::error("{} needs \"{}\", which is missing", describe(std::string(neededBy)), path);
    return nullptr;
}

std::vector<std::shared_ptr<Asset>> AssetSource::loadAll() {
    std::vector<std::shared_ptr<Asset>> all;
    for (const std::string& fileName : fileNames()) {
        if (isSidecar(fileName))
            continue;
        const Kind* best = nullptr;
        // "a.scene.json" fits both ".json" and ".scene.json"; the longer wins and leaves the path
        // "a". Between equal lengths the kind registered first stays, and a file named just
        // ".json" is passed over because its path would be empty.
        for (const Kind& kind : kinds())
            if (fileName.size() > kind.extension.size() && fileName.ends_with(kind.extension) &&
                (!best || kind.extension.size() > best->extension.size()))
                best = &kind;
        if (!best)
            continue;
        const std::string path = fileName.substr(0, fileName.size() - best->extension.size());
        if (std::shared_ptr<Asset> asset = lookUpFile(path, *best).asset)
            all.push_back(std::move(asset));
    }
    return all;
}

std::shared_ptr<Request<std::vector<std::shared_ptr<Asset>>>> AssetSource::loadAllAsync() {
    return Request<std::vector<std::shared_ptr<Asset>>>::start(
        [self = shared_from_this()] { return self->loadAll(); });
}

// A count of 1 is the cache's own hold. Damaged files are kept as null with a count of 0, so they
// are forgotten here too, and the next lookup reads and reports them again.
void AssetSource::releaseUnused() {
    // Letting go of one asset may leave another, which it held, without holders: go round until none is left.
    while (std::erase_if(loaded, [](const auto& entry) { return entry.second.use_count() <= 1; }) > 0) {
    }
}

// A damaged file counts as found and ends the search, so no later kind is tried in its place.
AssetSource::Lookup AssetSource::lookUp(std::string_view path, const std::type_info& kind) {
    for (const Kind& each : kinds())
        if (kind == typeid(Asset) || *each.type == kind)
            if (Lookup found = lookUpFile(path, each); found.fileExists)
                return found;
    return {};
}

AssetSource::Lookup AssetSource::lookUpFile(std::string_view path, const Kind& kind) {
    // The index comes from the address of `kind`, which must therefore be an element of `kinds()`
    // and not a copy. With it in the key, one path can hold an asset of each kind.
    const std::pair<std::string, int> key{std::string(path), static_cast<int>(&kind - kinds().data())};
    if (const auto known = loaded.find(key); known != loaded.end())
        return {true, known->second};

    AssetFile file{key.first, key.first + kind.extension, {}, *this};
    std::shared_ptr<Asset> asset;
    try {
        std::optional<std::string> bytes = read(file.fileName);
        // Nothing is remembered for a missing file, so one that appears later in a folder can
        // still be found.
        if (!bytes)
            return {};
        file.bytes = std::move(*bytes);
        asset = kind.loader(file);
        if (!asset)
            throw std::runtime_error("it holds nothing that can be loaded");
        asset->setName(lastPiece(path));
    } catch (const std::exception& error) {
        log::error("{}", problemWith(describe(file.fileName), file.fileName, error.what()));
        asset = nullptr;
    }
    // A damaged file is remembered too, so that it is reported once.
    loaded[key] = asset;
    return {true, std::move(asset)};
}

AssetSource& resources() {
    // The source is held by a shared pointer, though it lives until the program ends, because
    // `loadAsync` calls `shared_from_this`.
    static const std::shared_ptr<AssetSource> folder =
        std::make_shared<FolderSource>(package::path("Resources"));
    return *folder;
}

std::shared_ptr<Bundle> Bundle::open(const std::string& file) {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing))
        return nullptr;
    int code = 0;
    const std::unique_ptr<zip_t, ZipCloser> archive(zip_open(file.c_str(), ZIP_RDONLY, &code));
    if (!archive) {
        log::error("{}: this is no bundle: {}", file, zipProblem(code));
        return nullptr;
    }
    auto bundle = std::make_shared<Bundle>();
    bundle->archiveName = file;
    try {
        // Every entry is unpacked into memory here, so the archive can be closed on return and
        // later reads do not touch the file.
        const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        for (zip_int64_t index = 0; index < count; ++index) {
            const std::string name = zip_get_name(archive.get(), index, 0);
            // Names that end in '/' are folders and have no bytes to keep.
            if (!name.ends_with('/'))
                bundle->files[name] = readEntry(archive.get(), index);
        }
    } catch (const std::exception& error) {
        log::error("{}: this bundle is damaged: {}", file, error.what());
        return nullptr;
    }
    return bundle;
}

std::shared_ptr<Request<std::shared_ptr<Bundle>>> Bundle::openAsync(std::string file) {
    return Request<std::shared_ptr<Bundle>>::start([file = std::move(file)] { return open(file); });
}

std::vector<std::string> Bundle::scenePaths() const {
    constexpr std::string_view sceneExtension = ".scene.json";
    std::vector<std::string> paths;
    // "Levels/one.scene.json" gives "Levels/one". The map keeps the paths in order of name.
    for (const auto& [name, bytes] : files)
        if (name.ends_with(sceneExtension))
            paths.push_back(name.substr(0, name.size() - sceneExtension.size()));
    return paths;
}

std::optional<std::string> Bundle::read(const std::string& fileName) const {
    const auto found = files.find(fileName);
    // The caller gets a copy, so the bytes stay in the bundle for a later load of the same file.
    return found == files.end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::string> Bundle::fileNames() const {
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const auto& [name, bytes] : files)
        names.push_back(name);
    return names;
}

std::string Bundle::describe(const std::string& fileName) const {
    return fmt::format("{} in {}", fileName, archiveName);
}

} // namespace engine
