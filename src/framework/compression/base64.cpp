/*
 * Converts between bytes and Base64 text. Both directions work group by group, packing three bytes
 * or four characters into one 24-bit number and cutting it up the other way. Decoding first drops
 * white space and checks length and padding, and throws `std::invalid_argument` for text it cannot
 * accept.
 */
#include "framework/compression/base64.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr std::size_t bytesPerGroup = 3;
constexpr std::size_t charactersPerGroup = 4;
constexpr int bitsPerCharacter = 6;
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t notInAlphabet = -1;

/// Each character's six bits, by its byte.
constexpr std::array<std::int8_t, 256> sextets = [] {
    std::array<std::int8_t, 256> values{};
    // Every byte starts as invalid, so whatever the alphabet does not set below is refused by
    // `Decode`.
    values.fill(notInAlphabet);
    for (std::size_t index = 0; index < alphabet.size(); ++index)
        values[static_cast<unsigned char>(alphabet[index])] = static_cast<std::int8_t>(index);
    return values;
}();

std::string withoutWhiteSpace(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    // `isspace` is undefined for negative values, which a plain `char` above 127 may have, hence
    // the cast.
    for (const char character : text)
        if (!std::isspace(static_cast<unsigned char>(character)))
            kept.push_back(character);
    return kept;
}

/// Padding may only close the text, and only as one or two "=".
std::size_t paddingOf(const std::string& text) {
    const std::size_t firstPad = text.find('=');
    if (firstPad == std::string::npos)
        return 0;
    // Counts from the first "=" to the end: "QQ==" gives 4 - 2 = 2. "Q===" gives 3 and is refused,
    // and so is "QQ=A", where a letter follows.
    const std::size_t padding = text.size() - firstPad;
    if (padding > 2 || text.find_first_not_of('=', firstPad) != std::string::npos)
        throw std::invalid_argument("Base64 text has \"=\" inside it");
    return padding;
}

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes make (4 + 2) / 3 = 2 groups, so 8 characters.
    text.reserve((bytes.size() + bytesPerGroup - 1) / bytesPerGroup * charactersPerGroup);
    for (std::size_t start = 0; start < bytes.size(); start += bytesPerGroup) {
        const std::size_t count = std::min(bytesPerGroup, bytes.size() - start);
        std::uint32_t group = 0;
        // The first byte ends up highest, and bytes missing from the last group count as zero.
        for (std::size_t index = 0; index < bytesPerGroup; ++index)
            group = group << 8 | (index < count ? static_cast<unsigned char>(bytes[start + index]) : 0u);
        for (std::size_t index = 0; index < charactersPerGroup; ++index) {
            const auto shift = static_cast<unsigned>(bitsPerCharacter * (charactersPerGroup - 1 - index));
            // A group of `count` bytes needs `count` + 1 characters, and "=" fills the rest. The
            // single byte "A" (0x41) makes the group 0x410000, whose first two sextets are both
            // 16, so the text is "QQ==".
            text.push_back(index <= count ? alphabet[group >> shift & 0x3f] : '=');
        }
    }
    return text;
}

std::string Base64::Decode(std::string_view text) {
    const std::string kept = withoutWhiteSpace(text);
    // Counted after white space is gone, so line breaks do no harm, but text that leaves out its
    // padding is refused.
    if (kept.size() % charactersPerGroup != 0)
        throw std::invalid_argument("Base64 text of " + std::to_string(kept.size()) +
                                    " characters is not made of groups of four");
    const std::size_t padding = paddingOf(kept);
    std::string bytes;
    bytes.reserve(kept.size() / charactersPerGroup * bytesPerGroup);
    for (std::size_t start = 0; start < kept.size(); start += charactersPerGroup) {
        std::uint32_t group = 0;
        for (std::size_t index = 0; index < charactersPerGroup; ++index) {
            const char character = kept[start + index];
            // "=" adds zero bits to keep the group whole; `paddingOf` has already made sure that
            // it stands only at the end.
            const std::int8_t value = character == '=' ? 0 : sextets[static_cast<unsigned char>(character)];
            if (value == notInAlphabet)
                throw std::invalid_argument("Base64 text holds a character outside the alphabet");
            group = group << bitsPerCharacter | static_cast<std::uint32_t>(value);
        }
        for (std::size_t index = 0; index < bytesPerGroup; ++index)
            bytes.push_back(static_cast<char>(group >> (8 * (bytesPerGroup - 1 - index)) & 0xff));
    }
    // Each "=" stands for one surplus zero byte: "QQ==" unpacks to 0x41, 0, 0 and keeps only the
    // first. Padding implies at least one group, so the subtraction cannot go below zero.
    bytes.resize(bytes.size() - padding);
    return bytes;
}
