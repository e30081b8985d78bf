#include "framework/compression/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

constexpr std::size_t bytesPerGroup = 3;
constexpr std::size_t charactersPerGroup = 4;

std::string withoutWhiteSpace(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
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
    const std::size_t padding = text.size() - firstPad;
    if (padding > 2 || text.find_first_not_of('=', firstPad) != std::string::npos)
        throw std::invalid_argument("Base64 text has \"=\" inside it");
    return padding;
}

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text((bytes.size() + bytesPerGroup - 1) / bytesPerGroup * charactersPerGroup + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string Base64::Decode(std::string_view text) {
    const std::string kept = withoutWhiteSpace(text);
    if (kept.size() % charactersPerGroup != 0)
        throw std::invalid_argument("Base64 text of " + std::to_string(kept.size()) +
                                    " characters is not made of groups of four");
    const std::size_t padding = paddingOf(kept);
    std::string bytes(kept.size() / charactersPerGroup * bytesPerGroup, '\0');
    const int decoded =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(kept.data()), static_cast<int>(kept.size()));
    if (decoded < 0)
        throw std::invalid_argument("Base64 text holds a character outside the alphabet");
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}
