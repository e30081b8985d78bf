#include "engine/scene/scene.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/package.h"
#include "engine/assets/template.h"
#include "engine/assets/template_builder.h"
#include "engine/assets/tree_copier.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

std::string& currentName() {
    static std::string name;
    return name;
}

bool& replacedSinceAsked() {
    static bool replaced = false;
    return replaced;
}

/// A copy of the whole tree, every field set and `afterLoad` run, so that it can wake.
std::unique_ptr<Node> copyForScene(const Node& original) {
    TreeCopier copier;
    std::unique_ptr<Node> copy = copier.copy(original);
    copier.afterLoad();
    return copy;
}

/// The bytes of a scene file from the package's own folder of scenes, beside its resources, where the packer
/// puts them.
std::optional<std::string> readSceneFile(const std::string& fileName) {
    const std::string packaged = package::path(fileName);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(packaged, missing))
        return std::nullopt;
    return readFile(packaged);
}

/// Null, and logged, when the scene cannot be read.
std::shared_ptr<SceneAsset> readScene(std::string_view name) {
    const std::string fileName = fmt::format("Scenes/{}.json", name);
    try {
        std::optional<std::string> bytes = readSceneFile(fileName);
        if (!bytes) {
            log::error("there is no scene \"{}\": {} is missing", name, fileName);
            return nullptr;
        }
        // What a scene names lies under the package's resources, as it does for a template.
        const AssetFile file{"Scenes/" + std::string(name), fileName, std::move(*bytes), resources()};
        auto scene = std::make_shared<SceneAsset>(buildSceneTree(file));
        scene->setName(std::string(name));
        return scene;
    } catch (const std::exception& error) {
        log::error("the scene \"{}\" cannot be loaded: {}", name, error.what());
        return nullptr;
    }
}

void placeScene(const Node& root, const std::string& name, scene::Mode mode) {
    std::vector<std::unique_ptr<Node>> tops = TreeCopier::takeChildren(*copyForScene(root));
    World& world = World::current();
    if (mode == scene::Mode::Replace) {
        world.clearScene();
        currentName() = name;
        replacedSinceAsked() = true;
    }
    // Every node of the scene is in place before the first one wakes, so that waking may find any of them.
    TreeCopier::placeAtTop(std::move(tops));
    scene::loaded()(name);
}

/// Whether the node and all above it are switched on. It is the same as being active, except while a scene's
/// nodes are waking: they count from the moment they are all in place.
bool isSwitchedOn(const Node& node) {
    for (const Node* above = &node; above; above = above->parent())
        if (!above->isActiveSelf())
            return false;
    return true;
}

/// The first node, depth first, that is switched on and `matches`.
template <class Matches>
Node* firstActive(Node& node, const Matches& matches) {
    if (!node.isActiveSelf())
        return nullptr;
    if (Node* found = matches(node))
        return found;
    for (Node* child : node.children())
        if (Node* found = firstActive(*child, matches))
            return found;
    return nullptr;
}

template <class Matches>
Node* firstActiveInScene(const Matches& matches) {
    for (Node* top : scene::topNodes())
        if (Node* found = firstActive(*top, matches))
            return found;
    return nullptr;
}

} // namespace

Node& instantiate(const Node& original, Node* parent) {
    return World::current().place(copyForScene(original), parent);
}

Node& instantiate(const std::shared_ptr<Template>& original, Node* parent) {
    if (!original)
        throw std::invalid_argument("there is no template to instantiate");
    return instantiate(original->root(), parent);
}

namespace scene {

std::string activeName() {
    return currentName();
}

bool load(std::string_view name, Mode mode) {
    const std::shared_ptr<SceneAsset> scene = readScene(name);
    if (scene)
        load(*scene, mode);
    return scene != nullptr;
}

void load(const SceneAsset& scene, Mode mode) {
    placeScene(scene.root(), scene.name(), mode);
}

std::shared_ptr<Request<bool>> loadAsync(std::string name, Mode mode) {
    return Request<bool>::start([name = std::move(name), mode] { return load(name, mode); });
}

std::shared_ptr<Request<bool>> loadAsync(std::shared_ptr<SceneAsset> scene, Mode mode) {
    return Request<bool>::start([scene = std::move(scene), mode] {
        if (!scene) {
            log::error("there is no scene to load");
            return false;
        }
        load(*scene, mode);
        return true;
    });
}

Event<const std::string&>& loaded() {
    static Event<const std::string&> event;
    return event;
}

bool takeReplaced() {
    return std::exchange(replacedSinceAsked(), false);
}

std::vector<Node*> topNodes() {
    return World::current().stage().children();
}

Node* find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return firstActiveInScene([&](Node& node) -> Node* {
        if (node.name() != first)
            return nullptr;
        if (rest.empty())
            return &node;
        Node* below = node.find(rest);
        return below && isSwitchedOn(*below) ? below : nullptr;
    });
}

Node* findWithTag(std::string_view tag) {
    return firstActiveInScene([&](Node& node) { return node.tag() == tag ? &node : nullptr; });
}

} // namespace scene
} // namespace engine
