/*
 * Turns hexadecimal colour text into channels from 0 to 1, checking the length first and then each
 * digit, so malformed text gives no colour rather than a partial one.
 */
#include "engine/math/color.h"

#include <array>

namespace engine {
namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

} // namespace

std::optional<Color> Color::parse(std::string_view text) {
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    const std::string_view digits = text.substr(1);
    // "#rgb" has one digit a channel, which stands for two of the same: "#f80" is "#ff8800".
    const bool short_ = digits.size() == 3;
    if (!short_ && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    const std::size_t width = short_ ? 1 : 2;
    // Six digits fill only three channels, which leaves alpha at 1, opaque.
    std::array<float, 4> channels{1, 1, 1, 1};
    // The length check above keeps this to three or four passes, within the array.
    for (std::size_t channel = 0; channel * width < digits.size(); ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const auto digit = hexDigit(digits[channel * width + i]);
            if (!digit)
                return std::nullopt;
            value = value * 16 + *digit;
        }
        // A lone digit d means 16d + d: 8 gives 136, and f gives 255, a full 1.
        channels[channel] = static_cast<float>(short_ ? value * 17 : value) / 255;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace engine
