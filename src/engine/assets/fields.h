#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"
#include "engine/core/enum_names.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/scene/node.h"

#include <optional>
#include <span>

namespace engine {

class TreeCopier;

/// The list of what content may set on a component or a record; loading, copying and clips all use it.
///
/// A field is a number, bool, text, enumeration, `Vec2/3/4`, `Quat` (as Euler angles), `Color`, `Curve`,
/// `Bounds`, `Layer`, `LayerMask`, a `Ref` to a node or component, a `std::shared_ptr` to an asset, a record
/// (a class with `describe(Fields&)`, and perhaps `beforeSave()` and `afterLoad()`), a class that reads
/// itself (`read(const FieldReader&)`), or a vector, array, optional or map by name of any of these.
class Fields {
public:
    /// `name` must outlive the list, as a literal does.
    template <class T>
    Fields& operator()(std::string_view name, T& value) {
        slots.push_back({name, &value, &typeOf<T>});
        return *this;
    }

    /// Offers an operation to `BoundAction`s. It takes nothing, a bool or a text, and may capture `this`.
    template <class Function>
    Fields& action(std::string_view name, Function function) {
        actions.push_back({name, [function](const std::string& argument) {
                               if constexpr (std::invocable<Function>)
                                   function();
                               else if constexpr (std::invocable<Function, bool>)
                                   function(argument == "true");
                               else
                                   function(argument);
                           }});
        return *this;
    }

    /// The field of that name if it is a `T`, or null. The pointer lasts as long as the described object.
    template <class T>
    T* find(std::string_view name) const {
        const Slot* slot = findSlot(name);
        return slot && slot->type == &typeOf<T> ? static_cast<T*>(slot->value) : nullptr;
    }

    /// Empty when there is no such action.
    std::function<void(const std::string&)> findAction(std::string_view name) const;

    /// Sets the field of that name; there must be one.
    void read(std::string_view name, const FieldReader& value) const;
    /// Sets the fields that a record names.
    void read(const FieldReader& record) const;
    /// Takes the values of the same list made from another object.
    void copy(const Fields& from, const TreeCopier& copier) const;

private:
    struct Type {
        void (*read)(void* value, const FieldReader& reader);
        void (*copy)(void* to, const void* from, const TreeCopier& copier);
    };
    struct Slot {
        std::string_view name;
        void* value;
        const Type* type;
    };
    struct Action {
        std::string_view name;
        std::function<void(const std::string&)> call;
    };

    template <class T>
    static const Type typeOf;

    const Slot* findSlot(std::string_view name) const;

    std::vector<Slot> slots;
    std::vector<Action> actions;
};

/// Parses a JSON file and hands its top value to `use`.
void readJson(const AssetFile& file, const std::function<void(const FieldReader&)>& use);

/// Fills a record, or anything else that can be a field, from a JSON file. Throws when they do not fit.
template <class T>
void readJson(const AssetFile& file, T& value) requires(!std::invocable<T, const FieldReader&>);

} // namespace engine

#include "engine/assets/field_types.h"
