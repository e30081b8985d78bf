/*
 * Encodes texts for query strings and splits query strings into pairs. `UrlEncodeUnicode` turns
 * UTF-8 into UTF-16 units and encodes each one, while `EscapeForAddress` works on bytes and leaves
 * separators alone, so that it can take a whole query. Parsing clears the caller's list first,
 * keeps repeated keys in their order and decodes nothing.
 */
#include "data/http/http_util.h"

#include <regex>
#include <sstream>
#include <stdexcept>

namespace QV::Network {
namespace {

/// The UTF-16 units of a UTF-8 text.
std::u16string utf16Units(std::string_view text) {
    std::u16string units;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte's high bits tell how many bytes follow: C3 >> 5 is 6, so one. A
        // continuation byte in this place gives -1 and is refused.
        const int trailing = lead < 0x80           ? 0
                             : (lead >> 5) == 0x6  ? 1
                             : (lead >> 4) == 0xE  ? 2
                             : (lead >> 3) == 0x1E ? 3
                                                   : -1;
        // Refuses a character cut off by the end of the text: a lone C3 needs index 1 in a text of
        // size 1. A one-byte character passes.
        if (trailing < 0 || at + trailing >= text.size() + (trailing == 0 ? 1 : 0))
            throw std::invalid_argument("the text is not UTF-8");
        // The mask keeps the lead byte's payload. For C3 A9 it is 1F, leaving 3; the loop then
        // makes (3 << 6) | 29 = E9 in hex.
        char32_t point = trailing == 0 ? lead : lead & (0x3F >> trailing);
        for (int index = 1; index <= trailing; ++index) {
            const auto next = static_cast<unsigned char>(text[at + index]);
            if ((next & 0xC0) != 0x80)
                throw std::invalid_argument("the text is not UTF-8");
            point = (point << 6) | (next & 0x3F);
        }
        at += trailing + 1;
        // Beyond 16 bits a surrogate pair is needed: 1F600 less 10000 is F600, which gives D83D
        // and DE00.
        if (point >= 0x10000) {
            point -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (point >> 10));
            units += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
        } else {
            units += static_cast<char16_t>(point);
        }
    }
    return units;
}

void writeHex(std::ostream& stream, unsigned value, int digits) {
    // Goes from the highest digit down and keeps leading zeros: 32 in two digits takes shifts 4
    // and 0 and gives "20".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        stream << HttpUtil::hexChars[(value >> shift) & 0xF];
}

bool standsAsItIs(char16_t c) {
    // The test for 128 must precede the cast, which would cut a unit such as 0x0121 down to "!".
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c < 128 && HttpUtil::notEncoded.find(static_cast<char>(c)) != std::string_view::npos);
}

const std::regex& pairPattern() {
    // Built once and reused. A value needs at least one character, so "a=&b=2" yields just the
    // pair b, 2.
    static const std::regex pattern(R"((^|&)?(\w+)=([^&]+)(&|$)?)");
    return pattern;
}

void addPairs(const std::string& text, QueryParameters& parameters) {
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pairPattern());
         match != std::sregex_iterator(); ++match)
        parameters.emplace_back((*match)[2].str(), (*match)[3].str());
}

} // namespace

void HttpUtil::UrlEncodeChar(char16_t c, std::ostream& stream, bool isUnicode) {
    // `UrlEncodeUnicode` passes true, so its exceptions come from the UTF-8 decoding alone.
    if (c > 255 && !isUnicode)
        throw std::invalid_argument("c must be less than 256");
    if (c == ' ') {
        stream << '+';
    } else if (standsAsItIs(c)) {
        stream << static_cast<char>(c);
    } else if (c < 128) {
        stream << '%';
        writeHex(stream, c, 2);
    } else {
        // U+0416 becomes "%u0416"; a character beyond 16 bits becomes two such groups, one for
        // each surrogate.
        stream << "%u";
        writeHex(stream, c, 4);
    }
}

std::optional<std::string> HttpUtil::UrlEncodeUnicode(std::optional<std::string_view> text) {
    if (!text)
        return std::nullopt;
    std::ostringstream encoded;
    for (const char16_t unit : utf16Units(*text))
        UrlEncodeChar(unit, encoded, true);
    return encoded.str();
}

std::optional<std::vector<std::uint8_t>>
HttpUtil::UrlEncodeUnicodeToBytes(std::optional<std::string_view> text) {
    const std::optional<std::string> encoded = UrlEncodeUnicode(text);
    if (!encoded)
        return std::nullopt;
    return std::vector<std::uint8_t>(encoded->begin(), encoded->end());
}

void HttpUtil::ParseUrl(std::optional<std::string_view> url, std::string& baseUrl,
                        QueryParameters& parameters) {
    if (!url)
        throw std::invalid_argument("url");
    parameters.clear();
    const std::size_t question = url->find('?');
    // Without "?" the count is `npos`, which takes the whole text. "p?x=1&y=2" gives the base "p"
    // and the pairs x, 1 and y, 2.
    baseUrl = std::string(url->substr(0, question));
    if (question == std::string_view::npos || question + 1 == url->size())
        return;
    addPairs(std::string(url->substr(question + 1)), parameters);
}

void HttpUtil::ParseParameter(std::optional<std::string_view> argus, QueryParameters& parameters) {
    if (!argus)
        throw std::invalid_argument("Parameter");
    parameters.clear();
    addPairs(std::string(*argus), parameters);
}

std::string HttpUtil::EscapeForAddress(std::string_view text) {
    std::ostringstream escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // "#" would start a fragment, which is not sent. "%" is kept, so escapes already in the
        // text are not escaped twice: "a b#%20" becomes "a%20b%23%20".
        if (byte <= 0x20 || byte == '#' || byte >= 0x7F) {
            escaped << '%';
            writeHex(escaped, byte, 2);
        } else {
            escaped << c;
        }
    }
    return escaped.str();
}

} // namespace QV::Network
