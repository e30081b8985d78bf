/*
 * Turns a template or scene file into a tree of nodes. `TemplateBuilder` walks the JSON node by
 * node, copies in the templates and models that nodes name, and queues the fields of components
 * until the whole tree stands. It then reads the queue and runs `afterLoad`. Loading a brought-in
 * template can start another build on the same thread, so each build first enters its file in a
 * set that reveals a circle. Scenes go the same way with an unseen root, which changes the paths
 * in errors and may carry no components.
 */
#include "engine/assets/template_builder.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/assets/tree_copier.h"
#include "engine/host/host.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <set>

namespace engine {
namespace {

/// The files being built on this thread, so that a template that brings itself in is caught.
thread_local std::set<std::pair<const AssetSource*, std::string>> filesBeingBuilt;

// Keeps a file in the set for as long as the guard lives, also when the build throws. If a brings
// in b and b brings in a, the second insert of a fails and the constructor throws. The destructor
// of that unfinished guard does not run, so the entry stays with the outer one.
class BuildingFile {
public:
    explicit BuildingFile(const AssetFile& file) : key(&file.source, file.fileName) {
        if (!filesBeingBuilt.insert(key).second)
            throw std::runtime_error(file.fileName + ": the template brings itself in");
    }
    ~BuildingFile() { filesBeingBuilt.erase(key); }
    // A copy would erase the key when it ends, while the file may still be under construction.
    BuildingFile(const BuildingFile&) = delete;
    BuildingFile& operator=(const BuildingFile&) = delete;

private:
    // The source is part of the key because two sources may each have a file of the same name.
    std::pair<const AssetSource*, std::string> key;
};

// Without a slash `rfind` gives `npos`, and adding 1 wraps it to 0, so the whole text is returned:
// "props/crate" gives "crate", and "crate" stays as it is.
std::string lastPiece(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

std::string childPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : fmt::format("{}/{}", parent, name);
}

/// Builds one file's tree in three passes: the nodes and components, then every field, then `afterLoad`.
/// Fields wait for the second pass so that a path may point at any node of the file.
class TemplateBuilder {
public:
    /// The root of a scene is unseen, so errors name the nodes below it from the top of the scene.
    TemplateBuilder(const AssetFile& file, bool unseenRoot) : file(file), unseenRoot(unseenRoot) {}

    std::unique_ptr<Node> build(const FieldReader& top) {
        std::unique_ptr<Node> tree = makeNode(top, "");
        readFields();
        // The copier fills brought-in components but does not call their `afterLoad`, so they get
        // it here with the rest. By now every field in the tree is set, overrides included.
        tree->forEach([](Node& node) {
            for (int index = 0; index < node.componentCount(); ++index)
                node.component(index).afterLoad();
        });
        return tree;
    }

private:
    // Neither part is owned: the component belongs to its node, and the reader points into the
    // JSON document that `readJson` keeps while the build runs.
    struct PendingFields {
        Component* component;
        FieldReader fields;
    };

    std::unique_ptr<Node> makeNode(const FieldReader& body, const std::string& parentPath) {
        std::unique_ptr<Node> node = startNode(body, parentPath);
        const bool isUnseen = unseenRoot && !root;
        // With an empty path for the unseen root, a "Door" under the root "Level" is called "Door"
        // in a scene and "Level/Door" in a template.
        const std::string path = isUnseen ? "" : childPath(parentPath, node->name());
        const FieldReader reader =
            body.on(root ? *root : *node, *node, isUnseen ? "the root" : fmt::format("node \"{}\"", path));
        // This must come before `apply`, which uses `*root` for components and overrides and makes
        // the child nodes.
        if (!root)
            root = node.get();
        apply(*node, reader, path, true);
        return node;
    }

    /// A new node, or the copy of the template or model that the body brings in, named as the body says.
    std::unique_ptr<Node> startNode(const FieldReader& body, const std::string& parentPath) {
        // The name is looked for in a round of its own, since "template" may stand before "name"
        // in the body and errors about it should already name the node.
        std::optional<std::string> name;
        for (const auto& [key, value] : body.members())
            if (key == "name")
                name = value.text();
        // Errors name the node as the body does, for it does not exist yet.
        Node placeholder(name.value_or("?"));
        const FieldReader located =
            body.on(root ? *root : placeholder, placeholder,
                    fmt::format("node \"{}\"", childPath(parentPath, placeholder.name())));

        std::unique_ptr<Node> node;
        for (const auto& [key, value] : located.members()) {
            if (key != "template" && key != "model")
                continue;
            if (node)
                value.fail("a node brings in one template or model at most");
            node = copier.copy(bringIn(value, key == "model").root());
        }
        // Only the root and nodes that bring something in may go unnamed. The root then takes the
        // last piece of the file's path, and a brought-in tree keeps the name of its own root.
        if (!node && !name && root)
            located.fail("a node needs a \"name\"");
        if (!node)
            node = std::make_unique<Node>(name.value_or(lastPiece(file.path)));
        else if (name)
            node->setName(*name);
        return node;
    }

    const Template& bringIn(const FieldReader& reference, bool model) {
        const std::string& path = reference.text();
        // The cast gives null both for a missing asset and for one that is no `Template`, so the
        // checks below handle the two alike.
        std::shared_ptr<Template> found = std::dynamic_pointer_cast<Template>(
            model ? file.source.load(path) : file.source.load(path, typeid(Template)));
        // The file's own source comes first, and the host's resources are asked only when it has
        // nothing fitting. The second try is left out when that source is the resources
        // themselves.
        if (!found && hasHost() && &file.source != &resources())
            found = std::dynamic_pointer_cast<Template>(model ? resources().load(path)
                                                              : resources().load(path, typeid(Template)));
        if (!found && model && hasUnreadableFile(path))
            reference.fail(fmt::format("no kind of asset reads the model \"{}\"", path));
        if (!found)
            reference.fail(
                fmt::format("the {} \"{}\" is missing or damaged", model ? "model" : "template", path));
        // The caller gets a plain reference, so the asset must be kept here. The copier also
        // records originals by address, and no later template may reuse such an address during the
        // build.
        held.push_back(found);
        return *found;
    }

    // The added dot makes "ship" match "ship.bin" but not "shipyard.bin".
    bool hasUnreadableFile(const std::string& path) const {
        for (const std::string& name : file.source.fileNames())
            if (name.starts_with(path + "."))
                return true;
        return false;
    }

    /// Sets what a body says of a node. `isOwn` is false in an override, which cannot bring anything in.
    void apply(Node& node, const FieldReader& body, const std::string& path, bool isOwn) {
        std::optional<FieldReader> overrides;
        // What the body leaves out stays as the node has it, which for a brought-in node is the
        // template's value. `startNode` has already used "template" and "model", so they are
        // skipped here; in an override they reach the error at the end, as a nested "overrides"
        // does.
        for (const auto& [key, value] : body.members()) {
            if (key == "name")
                node.setName(value.text());
            else if ((key == "template" || key == "model") && isOwn)
                continue;
            else if (key == "tag")
                node.setTag(value.text());
            else if (key == "layer")
                node.setLayer(Layer::named(value.text()));
            else if (key == "active")
                node.setActive(value.boolean());
            else if (key == "position")
                node.setLocalPosition(readVector(value));
            else if (key == "rotation")
                node.setLocalEulerAngles(readVector(value));
            else if (key == "scale")
                node.setLocalScale(value.isNumber() ? Vec3(static_cast<float>(value.number()))
                                                    : readVector(value));
            else if (key == "components")
                addComponents(node, value, path);
            else if (key == "children")
                for (const FieldReader& child : value.elements())
                    TreeCopier::attach(node, makeNode(child, path));
            else if (key == "overrides" && isOwn)
                overrides = value;
            else
                value.fail(fmt::format("a node has no \"{}\"", key));
        }
        // After the node's own children, so that an override may reach them too.
        if (overrides)
            for (const auto& [target, value] : overrides->members())
                applyOverride(node, target, value, path);
    }

    void applyOverride(Node& node, const std::string& target, const FieldReader& body,
                       const std::string& path) {
        // A path that resolves to a node outside this one's subtree is refused too, so an override
        // cannot change other parts of the file.
        Node* found = node.find(target);
        if (!found || !found->isWithin(node))
            body.fail(fmt::format("the path \"{}\" leads to no node", target));
        const std::string foundPath = childPath(path, target);
        apply(*found, body.on(*root, *found, fmt::format("node \"{}\"", foundPath)), foundPath, false);
    }

    void addComponents(Node& node, const FieldReader& components, const std::string& path) {
        for (const auto& [kind, value] : components.members()) {
            const ComponentFactory factory = findComponentKind(kind);
            if (!factory)
                value.fail(fmt::format("there is no kind of component called \"{}\"", kind));
            const FieldReader fields = value.on(*root, node, fmt::format("node \"{}\", {}", path, kind));
            // A record stands for one component of the kind and a list for several, matched by
            // position. If a template already gave the node two, a list of three sets those two
            // and adds a third.
            if (!fields.isList()) {
                pending.push_back({&componentOf(node, factory, 0), fields});
                continue;
            }
            const std::vector<FieldReader> each = fields.elements();
            for (std::size_t index = 0; index < each.size(); ++index)
                pending.push_back({&componentOf(node, factory, index), each[index]});
        }
    }

    /// The node's component of that kind that a brought-in template gave it, or else a new one.
    static Component& componentOf(Node& node, ComponentFactory factory, std::size_t index) {
        // Counts only components of the wanted kind, since the count moves on only after the
        // factory matches. For index 1 among kinds A, B, A, the first A raises it to 1, B is
        // passed over and the last A is returned.
        std::size_t seen = 0;
        for (int each = 0; each < node.componentCount(); ++each) {
            Component& component = node.component(each);
            if (TreeCopier::factoryOf(component) == factory && seen++ == index)
                return component;
        }
        return TreeCopier::addComponent(node, factory);
    }

    // The queue is read in the order it was filled. Overrides are applied after a node's own
    // children and so queue later, which lets their values win over those set earlier on the same
    // component.
    void readFields() const {
        for (const auto& [component, fields] : pending) {
            if (!fields.isRecord())
                fields.fail("expected a record of fields");
            Fields described;
            component->describe(described);
            // Every component has its switch, though few list it among their fields.
            for (const auto& [name, value] : fields.members())
                if (name == "enabled" && !described.find<bool>(name))
                    component->setEnabled(value.boolean());
                else
                    described.read(name, value);
        }
    }

    static Vec3 readVector(const FieldReader& value) {
        Vec3 vector;
        readField(vector, value);
        return vector;
    }

    const AssetFile& file;
    bool unseenRoot;
    TreeCopier copier;
    // Not owned, as the tree belongs to the pointer that `makeNode` returns. It is null until the
    // first node is made, which is how the root is told from the nodes below it.
    Node* root = nullptr;
    std::vector<PendingFields> pending;
    std::vector<std::shared_ptr<Template>> held; ///< What was brought in stays loaded while it is copied.
};

std::unique_ptr<Node> buildTree(const AssetFile& file, bool unseenRoot) {
    const BuildingFile building(file);
    std::unique_ptr<Node> tree;
    // The whole build happens inside the callback because the queued readers are of no use once
    // the JSON document is gone.
    readJson(file, [&](const FieldReader& top) { tree = TemplateBuilder(file, unseenRoot).build(top); });
    return tree;
}

} // namespace

std::unique_ptr<Node> buildTree(const AssetFile& file) {
    return buildTree(file, false);
}

std::unique_ptr<Node> buildSceneTree(const AssetFile& file) {
    std::unique_ptr<Node> tree = buildTree(file, true);
    // Checked on the finished tree, so components that a brought-in template gave the root are
    // refused as well as those in the file itself.
    if (tree->componentCount() > 0)
        throw std::runtime_error(file.fileName +
                                 ": the root of a scene is unseen, so it carries no components");
    return tree;
}

std::shared_ptr<Asset> loadTemplate(AssetFile& file) {
    return std::make_shared<Template>(buildTree(file));
}

std::shared_ptr<Asset> loadSceneAsset(AssetFile& file) {
    return std::make_shared<SceneAsset>(buildSceneTree(file));
}

} // namespace engine
