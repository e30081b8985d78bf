/*
 * Chooses at compile time how a field of each type is read from content and copied from one tree
 * to another. `Fields::typeOf` hides `readField` and `copyField` behind untyped pointers, and both
 * call themselves for the contents of records, maps, lists and optionals until they reach plain
 * values. The branches are tried from the top and a type may fit several, so their order matters.
 */
#pragma once

// How each type of field is read and copied. Include "engine/assets/fields.h", not this.

#include <limits>

namespace engine {

/// The copy of `original` if it lies within the subtree being copied, or else `original` itself.
Object* copyOf(const TreeCopier& copier, Object* original);

// For an equal match a plain function wins over the template below. Without this one, a bool would
// count as integral and be read as a number.
void readField(bool& value, const FieldReader& reader);
void readField(std::string& value, const FieldReader& reader);
void readField(Vec2& value, const FieldReader& reader);
void readField(Vec3& value, const FieldReader& reader);
void readField(Vec4& value, const FieldReader& reader);
void readField(Quat& value, const FieldReader& reader);
void readField(Color& value, const FieldReader& reader);
void readField(Curve& value, const FieldReader& reader);
void readField(Bounds& value, const FieldReader& reader);
void readField(Layer& value, const FieldReader& reader);
void readField(LayerMask& value, const FieldReader& reader);

namespace detail {

// Tells whether T is made from the template Family. It fits templates that take only types, so
// `std::array`, which also takes a size, needs the concept `Array`.
template <class T, template <class...> class Family>
inline constexpr bool isA = false;
template <template <class...> class Family, class... Args>
inline constexpr bool isA<Family<Args...>, Family> = true;

template <class T>
concept Record = requires(T& value, Fields& fields) {
    value.describe(fields);
};
template <class T>
concept SelfReading = requires(T& value, const FieldReader& reader) {
    value.read(reader);
};
template <class T>
concept Map = requires {
    typename T::mapped_type;
};
template <class T>
concept Array = requires {
    std::tuple_size<T>::value;
};

// The list reads into and copies from the record itself, so it must not outlive it.
template <Record T>
Fields fieldsOf(T& record) {
    Fields fields;
    record.describe(fields);
    return fields;
}

long long readInteger(const FieldReader& reader, long long min, long long max);
int readEnum(const FieldReader& reader, std::span<const std::string_view> names);
std::vector<FieldReader> readElements(const FieldReader& reader, std::size_t count);
[[noreturn]] void failMissingComponent(const FieldReader& reader, const std::type_info& kind);

// Never gives null: a path that leads nowhere throws in `node`, and a node without the component
// throws here.
template <class T>
T* readTarget(const FieldReader& reader) {
    if constexpr (std::same_as<T, Node>)
        return &reader.node();
    else if (T* component = reader.node().get<T>())
        return component;
    else
        failMissingComponent(reader, typeid(T));
}

} // namespace detail

template <class T>
void readField(T& value, const FieldReader& reader) {
    using namespace detail;
    // This comes before `Record` because a type such as `BoundAction` has both `read` and
    // `describe`, and its own `read` must win. Such a type gets no `afterLoad` call from here.
    if constexpr (SelfReading<T>) {
        value.read(reader);
    } else if constexpr (Record<T>) {
        fieldsOf(value).read(reader);
        if constexpr (requires { value.afterLoad(); })
            value.afterLoad();
    } else if constexpr (std::floating_point<T>) {
        value = static_cast<T>(reader.number());
    } else if constexpr (std::integral<T>) {
        using Limits = std::numeric_limits<T>;
        value = static_cast<T>(readInteger(reader, Limits::min(), Limits::max()));
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(readEnum(reader, enumNames<T>));
    } else if constexpr (isA<T, Ref>) {
        value = reader.isNull() ? nullptr : readTarget<std::remove_pointer_t<decltype(value.get())>>(reader);
    } else if constexpr (isA<T, std::shared_ptr>) {
        using Kind = typename T::element_type;
        // The cast is unchecked and relies on the asset being of the kind asked for. A missing
        // asset stays null.
        value = reader.isNull() ? nullptr : std::static_pointer_cast<Kind>(reader.asset(typeid(Kind)));
    } else if constexpr (isA<T, std::optional>) {
        value.reset();
        if (!reader.isNull())
            readField(value.emplace(), reader);
    } else if constexpr (Map<T>) {
        // Unlike a list, a map is not cleared first: entries that the content does not name keep
        // their values.
        for (const auto& [name, member] : reader.members())
            readField(value[name], member);
    } else if constexpr (Array<T>) {
        auto next = value.begin();
        for (const FieldReader& element : readElements(reader, value.size()))
            readField(*next++, element);
    } else {
        static_assert(isA<T, std::vector>, "this type cannot be a field");
        value.clear();
        for (const FieldReader& element : reader.elements())
            readField(value.emplace_back(), element);
    }
}

template <class T>
void copyField(T& to, const T& from, const TreeCopier& copier) {
    using namespace detail;
    if constexpr (Record<T>) {
        // `describe` and `beforeSave` are not const, so the source is opened up, and `beforeSave`
        // may change it. It runs before the copy so that the copied fields hold what it sets.
        T& source = const_cast<T&>(from);
        if constexpr (requires { source.beforeSave(); })
            source.beforeSave();
        // Types with their own `read` are copied by `describe` as well, which is how the node of a
        // `BoundAction` comes to point into the new tree.
        fieldsOf(to).copy(fieldsOf(source), copier);
        if constexpr (requires { to.afterLoad(); })
            to.afterLoad();
    } else if constexpr (isA<T, Ref>) {
        to = static_cast<decltype(from.get())>(copyOf(copier, from.get()));
    } else if constexpr (isA<T, std::optional>) {
        to.reset();
        if (from)
            copyField(to.emplace(), *from, copier);
    } else if constexpr (Map<T>) {
        to.clear();
        for (const auto& [name, member] : from)
            copyField(to[name], member, copier);
    } else if constexpr (Array<T> || isA<T, std::vector>) {
        if constexpr (!Array<T>)
            to.resize(from.size());
        // A vector was resized first, so each index exists and surplus elements are gone.
        for (std::size_t i = 0; i < from.size(); ++i)
            copyField(to[i], from[i], copier);
    } else {
        // Shared pointers end here, so the copy shares its assets with the original.
        to = from;
    }
}

template <class T>
const Fields::Type Fields::typeOf{
    // The untyped pointers must really point to a T, as nothing checks them.
    [](void* value, const FieldReader& reader) { readField(*static_cast<T*>(value), reader); },
    [](void* to, const void* from, const TreeCopier& copier) {
        copyField(*static_cast<T*>(to), *static_cast<const T*>(from), copier);
    }};

// The constraint leaves callables to the other `readJson`, which this one calls with a lambda.
template <class T>
void readJson(const AssetFile& file, T& value) requires(!std::invocable<T, const FieldReader&>) {
    readJson(file, [&](const FieldReader& reader) { readField(value, reader); });
}

} // namespace engine
