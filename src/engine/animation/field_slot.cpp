/*
 * Reaches a component's field through an untyped pointer and a tag that says what it points to.
 * find sets both together, and read and write cast by the tag, so the two must stay in step. The
 * component passed to read and write matters only for its switch; other kinds go straight to
 * memory inside the component, so a slot must not be used after that component is gone.
 */
#include "engine/animation/field_slot.h"

#include "engine/assets/fields.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

template <class T>
std::optional<FieldSlot> FieldSlot::findAs(Component& component, std::string_view name, Type type) {
    // The list is needed only for the search: the pointer that it gives leads into the component
    // and outlives it.
    Fields fields;
    component.describe(fields);
    T* found = fields.find<T>(name);
    if (!found)
        return std::nullopt;
    FieldSlot slot;
    slot.type = type;
    slot.where = found;
    return slot;
}

std::optional<FieldSlot> FieldSlot::find(Component& component, std::string_view name) {
    // A default slot already means the switch. As this comes first, a described field of the same
    // name is not reached.
    if (name == enabledName)
        return FieldSlot();
    using Finder = std::optional<FieldSlot> (*)(Component&, std::string_view, Type);
    static constexpr std::array<std::pair<Finder, Type>, 8> kinds{{
        {findAs<bool>, Type::Bool},
        {findAs<int>, Type::Int},
        {findAs<float>, Type::Float},
        {findAs<double>, Type::Double},
        {findAs<engine::Vec2>, Type::Vec2},
        {findAs<engine::Vec3>, Type::Vec3},
        {findAs<engine::Vec4>, Type::Vec4},
        {findAs<Color>, Type::Color},
    }};
    // Each kind that is tried describes the component anew, up to eight times for one name, so a
    // slot is worth keeping.
    for (const auto& [finder, type] : kinds)
        if (std::optional<FieldSlot> slot = finder(component, name, type))
            return slot;
    return std::nullopt;
}

int FieldSlot::size() const {
    switch (type) {
    case Type::Vec2: return 2;
    case Type::Vec3: return 3;
    case Type::Vec4:
    case Type::Color: return 4;
    default: return 1;
    }
}

bool FieldSlot::isDiscrete() const {
    return type == Type::Enabled || type == Type::Bool;
}

// A single number fills all four elements, so an int of 3 gives (3, 3, 3, 3), and write finds it
// under any axis. Vectors are padded with zeros.
Vec4 FieldSlot::read(const Component& component) const {
    switch (type) {
    case Type::Enabled: return Vec4(component.isEnabled() ? 1.0f : 0.0f);
    case Type::Bool: return Vec4(*static_cast<const bool*>(where) ? 1.0f : 0.0f);
    case Type::Int: return Vec4(static_cast<float>(*static_cast<const int*>(where)));
    case Type::Float: return Vec4(*static_cast<const float*>(where));
    case Type::Double: return Vec4(static_cast<float>(*static_cast<const double*>(where)));
    case Type::Vec2: return Vec4(*static_cast<const engine::Vec2*>(where), 0, 0);
    case Type::Vec3: return Vec4(*static_cast<const engine::Vec3*>(where), 0);
    case Type::Vec4: return *static_cast<const engine::Vec4*>(where);
    case Type::Color: return static_cast<const Color*>(where)->vector();
    }
    return {};
}

namespace {

// Elements that are not chosen keep their value; an axis beyond the size changes nothing.
template <int size>
void writeElements(glm::vec<size, float>& to, Vec4 value, std::optional<int> axis) {
    for (int index = 0; index < size; ++index)
        if (!axis || *axis == index)
            to[index] = value[index];
}

} // namespace

void FieldSlot::write(Component& component, Vec4 value, std::optional<int> axis) const {
    // Kinds with a single number take it from the chosen axis, or from the first element when
    // there is none.
    const float number = value[axis.value_or(0)];
    switch (type) {
    case Type::Enabled: component.setEnabled(number >= 0.5f); break;
    case Type::Bool: *static_cast<bool*>(where) = number >= 0.5f; break;
    // Rounds to the nearest, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    case Type::Int: *static_cast<int*>(where) = static_cast<int>(std::lround(number)); break;
    case Type::Float: *static_cast<float*>(where) = number; break;
    case Type::Double: *static_cast<double*>(where) = number; break;
    case Type::Vec2: writeElements(*static_cast<engine::Vec2*>(where), value, axis); break;
    case Type::Vec3: writeElements(*static_cast<engine::Vec3*>(where), value, axis); break;
    case Type::Vec4: writeElements(*static_cast<engine::Vec4*>(where), value, axis); break;
    case Type::Color: {
        // Starts from the present colour, so that driving one channel leaves the other three as
        // they are.
        Vec4 channels = static_cast<Color*>(where)->vector();
        writeElements(channels, value, axis);
        *static_cast<Color*>(where) = Color::of(channels);
        break;
    }
    }
}

} // namespace engine
