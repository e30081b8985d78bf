#pragma once

// How subtrees are copied, for `instantiate` and for templates that bring in others. Only the engine
// includes this.

#include "engine/scene/node.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

/// Copies a subtree into a new tree that is in no scene: names, tags, layers, switches, local poses, and
/// components with every field that they describe. A `Ref` into the subtree points into the copy; one to
/// anything else is kept.
class TreeCopier {
public:
    /// The copy, with every field set and nothing awake. `afterLoad` has not run in it yet, so that the
    /// caller can set more fields first. A reference into an earlier copy of the same copier points into
    /// that copy too.
    std::unique_ptr<Node> copy(const Node& original);

    /// Runs `afterLoad` on every component that this copier made, parents first.
    void afterLoad() const;

    /// The copy of `original`, or null when it lies outside what was copied.
    Object* find(const Object* original) const;

    /// Takes the children out of a copied root, in order, for a scene whose root is unseen.
    static std::vector<std::unique_ptr<Node>> takeChildren(Node& root);

    /// Puts trees that are in no scene at the top of the scene, all of them before anything in them wakes,
    /// as the nodes of a scene that is loaded are. Returns them in the scene.
    static std::vector<Node*> placeAtTop(std::vector<std::unique_ptr<Node>> trees);

    /// Makes `child`, a tree in no scene, the last child of `parent`, which is in no scene either.
    static Node& attach(Node& parent, std::unique_ptr<Node> child);

    /// Adds a component through its factory, remembering the factory so that it can be copied.
    static Component& addComponent(Node& node, ComponentFactory factory);
    /// What made the component, or null.
    static ComponentFactory factoryOf(const Component& component) { return component.makeAnother; }

private:
    std::unique_ptr<Node> copyNodes(const Node& original);
    void copyFields(std::size_t first) const;

    std::map<const Object*, Object*> copies;
    std::vector<std::pair<Component*, Component*>> components; ///< Original and copy, parents first.
};

} // namespace engine
