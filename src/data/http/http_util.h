#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QV::Network {

/// Name and value pairs of a query, in their order; a name may come more than once.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

/// The encoding of request values and the reading of queries that the game server's requests use.
class HttpUtil {
public:
    static constexpr std::string_view hexChars = "0123456789abcdef";
    /// Punctuation that stands in a value unencoded, besides letters and digits.
    static constexpr std::string_view notEncoded = "!'()*-._";

    /// Each UTF-16 unit of the UTF-8 text: a space becomes "+", letters, digits and `notEncoded` stay, other
    /// units below 128 become "%xx", those up to 255 "%u00xx" and the rest "%uxxxx", in lower-case hex.
    /// Absent gives absent. Throws `std::invalid_argument` for text that is not UTF-8.
    static std::optional<std::string> UrlEncodeUnicode(std::optional<std::string_view> text);
    static std::optional<std::vector<std::uint8_t>>
    UrlEncodeUnicodeToBytes(std::optional<std::string_view> text);
    /// One UTF-16 unit. With `isUnicode` false a unit above 255 throws `std::invalid_argument`.
    static void UrlEncodeChar(char16_t c, std::ostream& stream, bool isUnicode);

    /// The address before its first "?" and the pairs after it. Throws `std::invalid_argument` naming "url"
    /// when there is no address.
    static void ParseUrl(std::optional<std::string_view> url, std::string& baseUrl,
                         QueryParameters& parameters);
    /// The pairs of a query text. Throws `std::invalid_argument` naming "Parameter" when there is none.
    static void ParseParameter(std::optional<std::string_view> argus, QueryParameters& parameters);

    /// The text with the bytes that cannot stand in an address (space, "#", control characters, bytes
    /// above 127) percent-encoded, so that a value cannot cut the address short or start a fragment.
    static std::string EscapeForAddress(std::string_view text);
};

} // namespace QV::Network

using QV::Network::HttpUtil;
