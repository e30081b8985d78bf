#pragma once

#include "engine/math/rotation.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Which pose a node keeps when it moves to another parent.
enum class Keep { WorldPose, LocalPose };

/// Whether a search looks into nodes that are switched off. The node it starts from always counts.
enum class Search { Active, All };

/// A named place in the scene's tree, which carries components. Its parent or the scene owns it.
class Node final : public Object {
public:
    /// A new, empty node at the top of the scene.
    static Node& create(std::string name);

    /// A node outside any scene, as the root of a template is. Nothing in it wakes.
    explicit Node(std::string name);
    ~Node() override;

    /// Destroys the node and all below it at the end of the frame, or after `seconds` of game time.
    void destroy(float seconds = 0);
    /// Takes the node out of the scene at once: its components hear `onDisable` and `onDestroy`, and every
    /// `Ref` to it tests false, before this returns. Its memory lasts to the end of the frame, so one of its
    /// own callbacks may call this.
    void destroyNow();
    /// Lets a node at the top of the scene, and all below it, survive the loading of other scenes.
    void keepAcrossScenes();

    // Identity

    const std::string& name() const { return ownName; }
    void setName(std::string name) { ownName = std::move(name); }
    /// The names from the top of the scene down to this node, joined by "/".
    std::string path() const;

    /// Empty when it has none.
    const std::string& tag() const { return ownTag; }
    void setTag(std::string tag) { ownTag = std::move(tag); }

    Layer layer() const { return ownLayer; }
    void setLayer(Layer layer) { ownLayer = layer; }

    /// Its own switch.
    bool isActiveSelf() const { return activeSelf; }
    /// It and all above it are switched on, in the scene.
    bool isActive() const { return active; }
    void setActive(bool value);

    // The tree

    /// Null at the top.
    Node* parent() const;
    Node& root();
    /// Null moves it to the top of the scene. It becomes the last child.
    void setParent(Node* parent, Keep keep = Keep::WorldPose);
    /// This node or one below it.
    bool isWithin(const Node& ancestor) const;

    Node& addChild(std::string name);
    int childCount() const { return static_cast<int>(childNodes.size()); }
    Node& child(int index) const { return *childNodes.at(index); }
    /// A snapshot, so the tree may change while it is walked.
    std::vector<Node*> children() const;

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(INT32_MAX); }

    /// Follows names joined by "/" from here; "." is this node and ".." its parent. Null when there is none.
    Node* find(std::string_view path) const;

    /// Calls `visit` on this node and all below it, parents first. It must not change the tree.
    template <class Visit>
    void forEach(const Visit& visit, Search search = Search::All) {
        visit(*this);
        for (const auto& node : childNodes)
            if (search == Search::All || node->activeSelf)
                node->forEach(visit, search);
    }

    // Components. `T` may be a base class or an interface.

    /// The new component wakes inside this call if the node is active.
    template <class T>
    T& add() {
        return static_cast<T&>(add(makeComponent<T>));
    }
    Component& add(ComponentFactory factory);

    /// The first `T` on this node, or null.
    template <class T>
    T* get() const {
        for (const auto& component : ownComponents)
            if (T* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }

    /// Throws, naming the node, when it has no `T`.
    template <class T>
    T& require() const {
        T* found = get<T>();
        if (!found)
            throwMissing(typeid(T));
        return *found;
    }

    template <class T>
    T& getOrAdd() {
        T* found = get<T>();
        return found ? *found : add<T>();
    }

    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> all;
        collect(all);
        return all;
    }

    /// The first `T` on this node or below it, depth first.
    template <class T>
    T* getInChildren(Search search = Search::Active) const {
        T* found = get<T>();
        for (auto node = childNodes.begin(); !found && node != childNodes.end(); ++node)
            if (search == Search::All || (*node)->activeSelf)
                found = (*node)->getInChildren<T>(search);
        return found;
    }

    template <class T>
    std::vector<T*> getAllInChildren(Search search = Search::Active) const {
        std::vector<T*> all;
        const_cast<Node*>(this)->forEach([&](const Node& node) { node.collect(all); }, search);
        return all;
    }

    /// The first `T` on this node or above it.
    template <class T>
    T* getInParents() const {
        T* found = get<T>();
        return found || !parent() ? found : parent()->getInParents<T>();
    }

    int componentCount() const { return static_cast<int>(ownComponents.size()); }
    Component& component(int index) const { return *ownComponents.at(index); }

    // The pose, relative to the parent

    Vec3 localPosition() const { return local.position; }
    void setLocalPosition(Vec3 position);
    Quat localRotation() const { return local.rotation; }
    void setLocalRotation(Quat rotation);
    Vec3 localEulerAngles() const { return toEuler(local.rotation); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }
    Vec3 localScale() const { return local.scale; }
    void setLocalScale(Vec3 scale);

    // The pose in the world. A mirrored parent mirrors the turn as well, so `forward` is where z points.

    Vec3 position() const { return worldMatrix()[3]; }
    void setPosition(Vec3 position);
    Quat rotation() const { return worldPose().rotation; }
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    /// Exact unless an unevenly scaled parent shears the node.
    Vec3 worldScale() const;
    bool isMirrored() const;

    Vec3 right() const { return rotation() * axis::right; }
    Vec3 up() const { return rotation() * axis::up; }
    Vec3 forward() const { return rotation() * axis::forward; }

    /// Does nothing when the point is the node's own position.
    void lookAt(Vec3 worldPoint, Vec3 worldUp = axis::up);
    /// Turns about its own axes.
    void rotate(Vec3 degrees) { setLocalRotation(local.rotation * fromEuler(degrees)); }
    void rotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees);

    const Mat4& worldMatrix() const { return worldPose().matrix; }
    Vec3 toWorld(Vec3 localPoint) const { return transformPoint(worldMatrix(), localPoint); }
    Vec3 toLocal(Vec3 worldPoint) const;
    /// Changes whenever `worldMatrix` may have, so that what is worked out from it can be kept. Never 0.
    std::uint32_t poseVersion() const { return worldPose().version; }

private:
    friend class World;
    friend class TreeCopier;
    friend class Component;

    struct LocalPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1};
    };

    struct WorldPose {
        Mat4 matrix;
        Quat rotation;
        Vec3 mirror{1}; ///< The sign of the scale along each axis.
        std::uint32_t version = 0;
    };

    template <class T>
    void collect(std::vector<T*>& all) const {
        for (const auto& component : ownComponents)
            if (T* found = dynamic_cast<T*>(component.get()))
                all.push_back(found);
    }

    const WorldPose& worldPose() const {
        if (poseIsStale)
            refreshPose();
        return world;
    }
    void refreshPose() const;
    void markPoseStale();
    void setWorldScale(Vec3 scale);

    /// Works out `active` again from its own switch and its parent, and wakes or sends to sleep what
    /// changed, parents first.
    void refreshActive();
    Node& adopt(std::unique_ptr<Node> node);
    std::unique_ptr<Node> leaveOwner();
    [[noreturn]] void throwMissing(const std::type_info& type) const;

    std::string ownName;
    std::string ownTag;
    Layer ownLayer;
    Node* owner = nullptr;
    std::vector<std::unique_ptr<Node>> childNodes;
    std::vector<std::unique_ptr<Component>> ownComponents;
    LocalPose local;
    mutable WorldPose world;
    mutable bool poseIsStale = true;
    bool activeSelf = true;
    bool active = false;
    bool isStage = false; ///< The unseen owner of the scene's top nodes.
    bool keptAcrossScenes = false;
    bool dying = false;
    bool destroying = false; ///< Its `destroyNow` has begun.
};

} // namespace engine
