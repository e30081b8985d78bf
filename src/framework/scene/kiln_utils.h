#pragma once

#include "engine/scene/node.h"

#include <optional>
#include <span>

namespace engine {
class Animation;
class Canvas;
class ParticleSystem;
} // namespace engine

class GamePlayFSM;

/// Helpers for the scene's tree, the interface and asset names. Given a missing object, each does nothing and
/// answers null or false.
class KilnUtils {
public:
    // The tree. A search takes in its root and inactive nodes, goes depth first, and stops at a match.

    static engine::Node* FindChild(engine::Node* transform, std::string_view name);
    static void FindChilds(engine::Node* transform, std::string_view name, std::vector<engine::Node*>& list);
    static void FindChildren(engine::Node* object, engine::Layer layer, std::vector<engine::Node*>& list);
    /// Destroys what `FindChilds` finds.
    static void DeleteChild(engine::Node* transform, std::string_view name);

    static void SafeDestroy(engine::Node* object);
    static void SafeDestroy(engine::Component* object);

    /// The child keeps its local pose. With `inheritLayer`, it and all below it take the parent's layer.
    static void AddChild(engine::Node* child, engine::Node* parent, bool inheritLayer = true);

    /// Appends the topmost `T` of each branch below `transform`.
    template <class T>
    static void GetCompDeepTop(const engine::Node* transform, std::vector<T*>& list) {
        if (!transform)
            return;
        for (const engine::Node* child : transform->children()) {
            if (T* found = child->get<T>())
                list.push_back(found);
            else
                GetCompDeepTop(child, list);
        }
    }

    /// Every `T` on the active nodes of the object's whole hierarchy, except its top node.
    template <class T>
    static std::vector<T*> GetCompNoRoot(engine::Node* object) {
        if (!object)
            return {};
        engine::Node& root = object->root();
        std::vector<T*> all = root.getAllInChildren<T>();
        all.erase(all.begin(), all.begin() + root.getAll<T>().size());
        return all;
    }

    template <class T>
    static T* safeAddComponent(engine::Node* object) {
        return object ? &object->getOrAdd<T>() : nullptr;
    }

    static void EnableObjects(std::span<const engine::Ref<engine::Node>> objects, bool active);
    static void EnableParticleSystem(std::span<const engine::Ref<engine::ParticleSystem>> systems, bool play);
    /// Plays the first state of each from its start.
    static void EnableAnimation(std::span<const engine::Ref<engine::Animation>> animations);

    // What of the interface lies under the pointer

    /// With `exceptTag`, what carries that tag does not count.
    static bool IsPointerOverUIObject(std::string_view exceptTag = {});
    static bool IsPointerOverUIObject(engine::Canvas* canvas, engine::Vec2 screenPosition);
    static bool IsTouchTaggedUI(std::string_view tag);
    /// The tag of the frontmost hit that carries one of `tags`.
    static std::optional<std::string> IsTouchTaggedUI(std::span<const std::string> tags);

    // The rectangles of the interface

    static void Set_Size(engine::Node* object, float width, float height);
    static void Set_Width(engine::Node* object, float width);
    static void Set_Height(engine::Node* object, float height);
    /// Sets the y of the upper right offset.
    static void Set_Top(engine::Node* object, float top);
    /// Sets the y of the lower left offset.
    static void Set_Bottom(engine::Node* object, float bottom);

    static void Set_Size(engine::Component* part, float width, float height) {
        Set_Size(nodeOf(part), width, height);
    }
    static void Set_Width(engine::Component* part, float width) { Set_Width(nodeOf(part), width); }
    static void Set_Height(engine::Component* part, float height) { Set_Height(nodeOf(part), height); }
    /// Unlike the node's form, this takes a margin: it counts downwards.
    static void Set_Top(engine::Component* part, float top) { Set_Top(nodeOf(part), -top); }
    static void Set_Bottom(engine::Component* part, float bottom) { Set_Bottom(nodeOf(part), bottom); }

    // Texts

    /// What follows the last "/", without any ".ab".
    static std::string getAssetName(std::string_view path);
    /// True for "none" too, in any letter case: it is how a table says "nothing".
    static bool isNullOrEmprty(std::string_view text);
    /// The first of exactly two parts.
    static std::optional<std::string> findDefaultHandle(std::string_view text, char separator);
    /// The second of exactly two parts.
    static std::optional<std::string> findAssetName(std::string_view text, char separator);
    /// Reads "x,y,z". A part that is missing or unreadable is 0.
    static engine::Vec3 toVec3(std::string_view text);

    /// Reports a change of scene to the state machine, unless `target` is empty.
    static void JumpToScene(GamePlayFSM* gameplay, const std::string& cur, const std::string& target);

private:
    /// Fills `rayResults` with what of the interface lies under the pointer, topmost first.
    static void castAtPointer();
    static engine::Node* nodeOf(engine::Component* part) { return part ? &part->node() : nullptr; }

    /// The hits of the latest tag test, kept for the next one to reuse.
    static inline std::vector<engine::Ref<engine::Node>> rayResults;
};
