/*
 * Copies trees of nodes in two steps. `copyNodes` makes all nodes and components and records which
 * copy belongs to which original; `copyFields` then describes both components of each pair and
 * carries the values across. During the second step `find` and `copyOf` use the records to turn a
 * reference to an original into one to its copy. A copier may copy several trees and keeps the
 * records of them all, and `afterLoad` is a separate call that `copy` leaves to its user.
 */
#include "engine/assets/tree_copier.h"

#include "engine/assets/fields.h"
#include "engine/scene/world.h"

#include <stdexcept>

namespace engine {

// A reference that leads out of the copied trees keeps its target, and null stays null because it
// is never recorded.
Object* copyOf(const TreeCopier& copier, Object* original) {
    Object* copy = copier.find(original);
    return copy ? copy : original;
}

std::unique_ptr<Node> TreeCopier::copy(const Node& original) {
    // Marks where this call's components begin, so that a second `copy` does not overwrite the
    // fields of trees copied earlier.
    const std::size_t first = components.size();
    std::unique_ptr<Node> root = copyNodes(original);
    // Every copy exists before the first field is copied, so that a reference may point anywhere inside.
    copyFields(first);
    return root;
}

void TreeCopier::afterLoad() const {
    // Covers every component this copier has made, not just those of the last `copy`.
    for (const auto& [original, copy] : components)
        copy->afterLoad();
}

Object* TreeCopier::find(const Object* original) const {
    const auto found = copies.find(original);
    return found == copies.end() ? nullptr : found->second;
}

std::vector<std::unique_ptr<Node>> TreeCopier::takeChildren(Node& root) {
    std::vector<std::unique_ptr<Node>> children;
    // The loop ends only because `leaveOwner` takes the child out of `childNodes`. Taking from the
    // front keeps the children in order.
    while (!root.childNodes.empty())
        children.push_back(root.childNodes.front()->leaveOwner());
    return children;
}

std::vector<Node*> TreeCopier::placeAtTop(std::vector<std::unique_ptr<Node>> trees) {
    Node& stage = World::current().stage();
    std::vector<Node*> placed;
    placed.reserve(trees.size());
    for (std::unique_ptr<Node>& tree : trees)
        placed.push_back(&stage.adopt(std::move(tree)));
    // A second loop, so that whatever `refreshActive` sets off in one tree finds all the others
    // already in place.
    for (Node* node : placed)
        node->refreshActive();
    return placed;
}

Node& TreeCopier::attach(Node& parent, std::unique_ptr<Node> child) {
    return parent.adopt(std::move(child));
}

Component& TreeCopier::addComponent(Node& node, ComponentFactory factory) {
    Component& added = node.add(factory);
    // The remembered factory lets `copyNodes` make another of the kind and lets the template
    // builder recognise it. A component without one cannot be copied.
    added.makeAnother = factory;
    return added;
}

std::unique_ptr<Node> TreeCopier::copyNodes(const Node& original) {
    auto copy = std::make_unique<Node>(original.ownName);
    copy->ownTag = original.ownTag;
    copy->ownLayer = original.ownLayer;
    copy->activeSelf = original.activeSelf;
    copy->local = original.local;
    // The pose was written straight into `local`, so the copy has to be told that it changed.
    copy->markPoseStale();
    copies[&original] = copy.get();

    for (const auto& component : original.ownComponents) {
        const Component& kind = *component;
        if (!component->makeAnother)
            throw std::logic_error("cannot copy a " + shortTypeName(typeid(kind)) + " on \"" +
                                   original.ownName + "\": it was made without a factory");
        Component& made = addComponent(*copy, component->makeAnother);
        made.enabled = component->enabled;
        copies[component.get()] = &made;
        components.emplace_back(component.get(), &made);
    }
    for (const auto& child : original.childNodes)
        copy->adopt(copyNodes(*child));
    return copy;
}

void TreeCopier::copyFields(std::size_t first) const {
    for (std::size_t index = first; index < components.size(); ++index) {
        const auto& [original, copy] = components[index];
        // Must come before `describe` and the copying, so that values it prepares in the original
        // are the ones carried over.
        original->beforeSave();
        Fields from;
        original->describe(from);
        Fields to;
        copy->describe(to);
        to.copy(from, *this);
    }
}

} // namespace engine
