#pragma once

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace QV::Util {

/// Whole numbers out of the game's JSON files, which a player or a broken disk may have filled with any
/// number at all. Works with any of the JSON library's document types, which is why it is written over
/// `Json`.
///
/// A fraction loses its part after the point, as a cast would. A number that `Integer` cannot hold throws
/// `std::out_of_range`, and anything but a number `std::invalid_argument`, both showing the value: casting
/// such a number would be undefined, or would quietly turn it into another.
template <std::integral Integer, class Json>
Integer wholeNumber(const Json& value) {
    if (value.is_number_unsigned()) {
        if (const auto number = value.template get<std::uint64_t>(); std::in_range<Integer>(number))
            return static_cast<Integer>(number);
    } else if (value.is_number_integer()) {
        if (const auto number = value.template get<std::int64_t>(); std::in_range<Integer>(number))
            return static_cast<Integer>(number);
    } else if (value.is_number_float()) {
        // Every whole number strictly between these two truncates to one that `Integer` holds.
        const auto number = value.template get<double>();
        if (number > static_cast<double>(std::numeric_limits<Integer>::min()) - 1.0 &&
            number < static_cast<double>(std::numeric_limits<Integer>::max()) + 1.0)
            return static_cast<Integer>(number);
    } else {
        throw std::invalid_argument(fmt::format("{} is no number", value.dump()));
    }
    throw std::out_of_range(fmt::format("{} is out of range", value.dump()));
}

/// The member `name` of `object` as above, or `fallback` when it has no such member.
template <std::integral Integer, class Json>
Integer wholeNumber(const Json& object, std::string_view name, Integer fallback) {
    const auto member = object.find(name);
    return member == object.end() ? fallback : wholeNumber<Integer>(*member);
}

} // namespace QV::Util
