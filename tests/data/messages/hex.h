#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// Bytes written as pairs of hexadecimal digits, blanks between them allowed: "5a 09 10 01".
inline std::string unhex(std::string_view digits) {
    std::string bytes;
    std::string pair;
    for (const char digit : digits) {
        if (digit == ' ')
            continue;
        pair += digit;
        if (pair.size() == 2) {
            bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
            pair.clear();
        }
    }
    if (!pair.empty())
        throw std::invalid_argument("an odd number of digits");
    return bytes;
}

/// The same form back, so that a failure shows bytes that can be compared by eye.
inline std::string hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes) {
        const auto value = static_cast<std::uint8_t>(byte);
        if (!text.empty())
            text += ' ';
        text += digits[value >> 4];
        text += digits[value & 15];
    }
    return text;
}
