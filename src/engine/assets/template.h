#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/node.h"

namespace engine {

/// A tree of nodes that is copied into the scene by `instantiate`. It comes from a ".json" or a model.
class Template : public Asset {
public:
    explicit Template(std::unique_ptr<Node> root) : tree(std::move(root)) {}

    /// For reading only: it is in no scene, and nothing in it has woken.
    const Node& root() const { return *tree; }

private:
    std::unique_ptr<Node> tree;
};

/// The nodes that a scene starts with, as the children of one root.
class SceneAsset final : public Template {
public:
    using Template::Template;
};

} // namespace engine
