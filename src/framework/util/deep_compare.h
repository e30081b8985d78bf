#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

/// Compares objects property by property. A class takes part by listing its public properties:
///
///     static void properties(auto visit) { visit("name", &Bow::name); visit("price", &Bow::price); }
class DeepCompare {
public:
    /// Whether both are of the same exact type and equal in every property but `ignoreProperty`.
    template <class T>
    static bool Compare(const T* a, const T* b, std::string_view ignoreProperty = {}) {
        if (a == b)
            return true;
        if (!a || !b || typeid(*a) != typeid(*b))
            return false;
        bool equal = true;
        T::properties([&](std::string_view name, auto property) {
            equal &= name == ignoreProperty || a->*property == b->*property;
        });
        return equal;
    }

    /// Goes one level deeper: a property that has properties of its own is compared by them.
    template <class T>
    static bool CompareEx(const T& a, const T& b) {
        if constexpr (hasProperties<T>) {
            bool equal = true;
            T::properties([&](std::string_view, auto property) { equal &= same(a.*property, b.*property); });
            return equal;
        } else {
            return a == b;
        }
    }

private:
    template <class T>
    static constexpr bool hasProperties = requires(void (*visit)(...)) {
        T::properties(visit);
    };

    template <class T>
    static bool same(const T& a, const T& b) {
        if constexpr (hasProperties<T>)
            return Compare(&a, &b);
        else if constexpr (hasProperties<std::remove_pointer_t<T>>)
            return Compare(a, b);
        else
            return a == b;
    }
};
