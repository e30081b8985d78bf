#pragma once

// How clips reach the fields of components. Only the animation service includes this.

#include "engine/math/vector.h"

#include <optional>
#include <string_view>

namespace engine {

class Component;

/// A field of a component that a clip can drive, found through the list that the component describes.
/// Every kind of value travels as four numbers: a bool is 0 or 1, a colour is (r, g, b, a).
class FieldSlot {
public:
    /// The name of the switch of every component, which is not among its described fields.
    static constexpr std::string_view enabledName = "enabled";

    /// Empty when the component has no field of that name, or none of a kind that a clip can drive.
    static std::optional<FieldSlot> find(Component& component, std::string_view name);

    /// How many of the four numbers mean something: 1 for a number or bool, 2 to 4 for a vector or colour.
    int size() const;
    /// Switches and bools do not blend: they take one side or the other. Whole numbers blend, and round.
    bool isDiscrete() const;

    Vec4 read(const Component& component) const;
    /// Sets every element, or only `axis`.
    void write(Component& component, Vec4 value, std::optional<int> axis) const;

    bool operator==(const FieldSlot&) const = default;

private:
    enum class Type { Enabled, Bool, Int, Float, Double, Vec2, Vec3, Vec4, Color };

    template <class T>
    static std::optional<FieldSlot> findAs(Component& component, std::string_view name, Type type);

    Type type = Type::Enabled;
    void* where = nullptr; ///< Inside the component; null for its switch.
};

} // namespace engine
