#pragma once

#include <string_view>

struct RegexHelper {
    /// Whether the text is one or more ASCII digits and nothing else.
    static constexpr bool isWholeNumber(std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    }
};
