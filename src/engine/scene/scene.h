#pragma once

#include "engine/core/event.h"
#include "engine/scene/node.h"

namespace engine {

class SceneAsset;
class Template;

/// Puts a copy of a subtree into the scene, under `parent` or at the top, with the original's name and
/// local pose. References within the subtree point into the copy. It wakes before the call returns.
Node& instantiate(const Node& original, Node* parent = nullptr);
/// Throws when the template is null.
Node& instantiate(const std::shared_ptr<Template>& original, Node* parent = nullptr);

namespace scene {

enum class Mode { Replace, Add };

/// The scene that last replaced another: a copy, since the next load changes it.
std::string activeName();

/// Loads the package's "Scenes/<name>.json", beside its resources, at once. A scene that cannot be read is
/// logged, changes nothing and gives false.
bool load(std::string_view name, Mode mode = Mode::Replace);
void load(const SceneAsset& scene, Mode mode = Mode::Replace);

/// The same at the start of the next frame. The result says whether the scene was loaded.
std::shared_ptr<Request<bool>> loadAsync(std::string name, Mode mode = Mode::Replace);
std::shared_ptr<Request<bool>> loadAsync(std::shared_ptr<SceneAsset> scene, Mode mode = Mode::Replace);

/// Tells the name of each scene once its nodes are awake.
Event<const std::string&>& loaded();

/// Whether a scene replaced another since the last call. The engine then lets go of the assets that only the
/// old scene used, once its nodes are freed.
bool takeReplaced();

std::vector<Node*> topNodes();

/// The first active node of that name. With "a/b", the child "b" of an active "a".
Node* find(std::string_view path);
Node* findWithTag(std::string_view tag);

/// Every `T` on an active node.
template <class T>
std::vector<T*> findAll() {
    std::vector<T*> all;
    for (Node* top : topNodes())
        if (top->isActive())
            for (T* found : top->getAllInChildren<T>())
                all.push_back(found);
    return all;
}

template <class T>
T* findFirst() {
    for (Node* top : topNodes())
        if (T* found = top->isActive() ? top->getInChildren<T>() : nullptr)
            return found;
    return nullptr;
}

} // namespace scene
} // namespace engine
