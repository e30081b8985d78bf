/*
 * Splits, lowers, replaces and parses text without consulting the locale. Both number parsers
 * share one template, which accepts a text only if all of it is the number.
 */
#include "engine/core/text.h"

#include <charconv>

namespace engine {
namespace {

template <class Number>
std::optional<Number> parse(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) + 1 - first);
    // from_chars refuses a leading plus. "+-5" keeps its plus and therefore fails.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // "12px" stops at "p", before the end, and gives nothing; so does a number out of range.
    return error == std::errc() && end == text.end() ? std::optional(number) : std::nullopt;
}

} // namespace

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // "a,,b" gives "a", "" and "b"; the rest after the last separator is added below.
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1))
        pieces.emplace_back(text.substr(0, end));
    pieces.emplace_back(text);
    return pieces;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower)
        if (letter >= 'A' && letter <= 'Z')
            letter += 'a' - 'A';
    return lower;
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string result;
    // An empty pattern would match at 0 for ever. Replaced text is not searched again: "aaa" with
    // "aa" turned into "a" gives "aa".
    for (std::size_t at; !what.empty() && (at = text.find(what)) != std::string_view::npos;
         text.remove_prefix(at + what.size()))
        result.append(text.substr(0, at)).append(with);
    return result.append(text);
}

std::optional<int> parseInt(std::string_view text) {
    return parse<int>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parse<float>(text);
}

} // namespace engine
