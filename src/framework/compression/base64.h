#pragma once

#include <string>
#include <string_view>

/// Standard Base64, padded and on one line.
struct Base64 {
    static std::string Encode(std::string_view bytes);

    /// Passes over white space. Throws `std::invalid_argument` for anything else that is not Base64.
    static std::string Decode(std::string_view text);
};
