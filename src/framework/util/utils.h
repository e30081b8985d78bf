#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace QV::Util {

/// Small helpers for callbacks and collections.
struct Utils {
    /// Calls a callback that may be absent. An absent one gives the default of its result.
    template <class R, class... Params, class... Args>
    static R SafeInvoke(const std::function<R(Params...)>& callback, Args&&... args) {
        return callback ? callback(std::forward<Args>(args)...) : R();
    }

    /// Whether an item equals `element`, by the item's own equality. An absent sequence holds nothing.
    template <class Element, class Sequence>
    static bool inArray(const Element& element, const Sequence& array) {
        return std::find(std::begin(array), std::end(array), element) != std::end(array);
    }
    template <class Element, class Sequence>
    static bool inArray(const Element& element, const Sequence* array) {
        return array && inArray(element, *array);
    }

    /// Whether both hold the same items the same number of times, in any order. False when either is absent.
    template <class First, class Second>
    static bool sameArray(const First& first, const Second& second) {
        return std::ranges::is_permutation(first, second);
    }
    template <class First, class Second>
    static bool sameArray(const First* first, const Second* second) {
        return first && second && sameArray(*first, *second);
    }

    /// A shallow copy; none of an absent array.
    template <class T>
    static std::vector<T> CloneArray(const std::vector<T>& array) {
        return array;
    }
    template <class T>
    static std::optional<std::vector<T>> CloneArray(const std::vector<T>* array) {
        return array ? std::optional(*array) : std::nullopt;
    }

    template <class T>
    static std::vector<T> addOneMore(T one, std::vector<T> array) {
        array.push_back(std::move(one));
        return array;
    }

    /// `safeClear`, `safeFree` and `saftyFree` all empty a container that may be absent.
    template <class Container>
    static void safeClear(Container* list) {
        if (list)
            list->clear();
    }

    template <class Container>
    static void safeFree(Container* list) {
        safeClear(list);
    }

    template <class Container>
    static void saftyFree(Container* Dic) {
        safeClear(Dic);
    }

    /// Copies a map of owning pointers, each value through its own `Clone`, keeping the map's own order.
    template <class Map>
    static Map DictionaryDeepCopy(const Map& original) {
        Map copy(original.key_comp());
        for (const auto& [key, value] : original)
            copy.emplace(key, value->Clone());
        return copy;
    }

    /// Appends to `list`, when both are there.
    template <class Sequence, class T>
    static void IEnumrableToList(const Sequence* itor, std::vector<T>* list) {
        if (itor && list)
            list->insert(list->end(), std::begin(*itor), std::end(*itor));
    }

    /// Throws a `QVException` when `isNull` holds.
    static void Assert(bool isNull, std::string_view message);

    /// Looks only at the outer braces.
    static bool checkJsonFormat(std::string_view text);
};

} // namespace QV::Util
