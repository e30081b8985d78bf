#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {
namespace detail {

/// Reads an enumerator's name out of the compiler's own description of this function.
template <auto value>
constexpr std::string_view enumeratorName() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("value = ") + 8);
    text = text.substr(0, text.find_first_of(";]"));
    const std::string_view name = text.substr(text.find_last_of(":)") + 1);
    return name.front() >= '0' && name.front() <= '9' ? std::string_view() : name;
}

template <class E, int... values>
constexpr auto enumeratorNames(std::integer_sequence<int, values...>) {
    return std::array{enumeratorName<static_cast<E>(values)>()...};
}

} // namespace detail

/// Names are known for the values from 0 up to this. Specialise it for a longer enumeration.
template <class E>
inline constexpr int enumLimit = 24;

/// The names of a scoped enumeration's values, by value; empty where a value has none.
template <class E>
inline constexpr auto enumNames = detail::enumeratorNames<E>(std::make_integer_sequence<int, enumLimit<E>>());

/// The enumerator's name as it is written in the code, or an empty text.
template <class E>
constexpr std::string_view enumName(E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < enumLimit<E> ? enumNames<E>[index] : std::string_view();
}

template <class E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    for (int value = 0; value < enumLimit<E> && !name.empty(); ++value)
        if (enumNames<E>[value] == name)
            return static_cast<E>(value);
    return std::nullopt;
}

} // namespace engine
