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

namespace engine {
namespace {

std::string& currentName() {
    static std::string name;
    return name;
}

/// A copy of the whole tree, every field set and `afterLoad` run, so that it can wake.
std::unique_ptr<Node> copyForScene(const Node& original) {
    TreeCopier copier;
    std::unique_ptr<Node> copy = copier.copy(original);
    copier.afterLoad();
    return copy;
}

/// Null, and logged, when the scene cannot be read.
std::shared_ptr<SceneAsset> readScene(std::string_view name) {
    const std::string fileName = fmt::format("Scenes/{}.json", name);
    const std::string fullPath = package::path(fileName);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(fullPath, missing)) {
        log::error("there is no scene \"{}\": {} is missing", name, fullPath);
        return nullptr;
    }
    try {
        // What a scene names lies under the package's resources, as it does for a template.
        const AssetFile file{"Scenes/" + std::string(name), fileName, readFile(fullPath), resources()};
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
    }
    // Every node of the scene is in place before the first one wakes, so that waking may find any of them.
    std::vector<std::pair<Node*, bool>> placed;
    for (std::unique_ptr<Node>& top : tops) {
        const bool active = top->isActiveSelf();
        top->setActive(false);
        placed.emplace_back(&world.place(std::move(top)), active);
    }
    for (const auto& [top, active] : placed)
        if (active)
            top->setActive(true);
    scene::loaded()(name);
}

/// The first active node, depth first, that `matches`.
template <class Matches>
Node* firstActive(Node& node, const Matches& matches) {
    if (!node.isActive())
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

const std::string& activeName() {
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
        return below && below->isActive() ? below : nullptr;
    });
}

Node* findWithTag(std::string_view tag) {
    return firstActiveInScene([&](Node& node) { return node.tag() == tag ? &node : nullptr; });
}

} // namespace scene
} // namespace engine
