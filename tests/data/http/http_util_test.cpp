/*
 * Checks the text encoding and address parsing in HttpUtil, including what is refused. Two
 * encoders with different rules are covered: UrlEncodeUnicode encodes a single value by UTF-16
 * units, so "&" and "=" are escaped, while EscapeForAddress goes over a whole address byte by byte
 * and leaves its separators standing.
 */
#include "data/http/http_util.h"

#include <gmock/gmock.h>

#include <sstream>
#include <stdexcept>

namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(HttpUtilTest, EncodesEachUnitByItsRange) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"a b/\xC3\xA9", "a+b%2f%u00e9"},
        {"AZaz09!'()*-._", "AZaz09!'()*-._"},
        {"&=#%~", "%26%3d%23%25%7e"},
        {"\xE2\x82\xAC", "%u20ac"},
        {"\xF0\x9F\x8E\xAF", "%ud83c%udfaf"}, // one code point above the 16-bit range: two units
        {"", ""},
    };
    // A space becomes "+", other escaped ASCII "%" and two digits, and units beyond ASCII "%u" and
    // four. U+1F3AF is split into the units D83C and DFAF.
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(HttpUtil::UrlEncodeUnicode(std::string_view(text)), encoded) << text;
    EXPECT_EQ(HttpUtil::UrlEncodeUnicode(std::nullopt), std::nullopt);
}

TEST(HttpUtilTest, RefusesTextThatIsNotUtf8AndWideUnitsWhenAsked) {
    // A lead byte alone, a byte that UTF-8 never uses, and a three-byte character missing its last
    // byte.
    for (const char* broken : {"\xC3", "a\xFF", "\xE2\x82"})
        EXPECT_THROW(HttpUtil::UrlEncodeUnicode(std::string_view(broken)), std::invalid_argument) << broken;
    std::ostringstream out;
    EXPECT_THROW(HttpUtil::UrlEncodeChar(u'\u20ac', out, false), std::invalid_argument);
    HttpUtil::UrlEncodeChar(u'\u00e9', out, false);
    // Nothing of the refused unit reached the stream; with the flag off, 0xE9 still passes but
    // 0x20AC does not.
    EXPECT_EQ(out.str(), "%u00e9");
}

TEST(HttpUtilTest, ParsesTheAddressAndItsPairs) {
    std::string base;
    QV::Network::QueryParameters pairs;
    HttpUtil::ParseUrl(std::string_view("http://h/p?act=3&no=12&empty=&v=1"), base, pairs);
    EXPECT_EQ(base, "http://h/p");
    // A name without a value, like "empty=", is left out of the pairs.
    EXPECT_THAT(pairs, ElementsAre(Pair("act", "3"), Pair("no", "12"), Pair("v", "1")));

    HttpUtil::ParseUrl(std::string_view("http://h/p"), base, pairs);
    EXPECT_EQ(base, "http://h/p");
    // Each parse starts with the pairs cleared, so none from the address before are left.
    EXPECT_TRUE(pairs.empty());
    // An empty address is accepted; an absent one throws, as the next test shows.
    HttpUtil::ParseUrl(std::string_view(""), base, pairs);
    EXPECT_EQ(base, "");

    HttpUtil::ParseParameter(std::string_view("a=1&b=two"), pairs);
    EXPECT_THAT(pairs, ElementsAre(Pair("a", "1"), Pair("b", "two")));
}

TEST(HttpUtilTest, AbsentAddressOrParametersAreArgumentErrors) {
    std::string base;
    QV::Network::QueryParameters pairs;
    try {
        HttpUtil::ParseUrl(std::nullopt, base, pairs);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "url");
    }
    try {
        HttpUtil::ParseParameter(std::nullopt, pairs);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Parameter");
    }
}

TEST(HttpUtilTest, EscapesWhatCannotStandInAnAddress) {
    // The "%" of "%41" is left alone, so what is already escaped is not escaped twice. The
    // accented letter is written as its two bytes.
    EXPECT_EQ(HttpUtil::EscapeForAddress("a=[{\"k\":\"x y#z\"}]&b=%41\n\x7F\xC3\xA9"),
              "a=[{\"k\":\"x%20y%23z\"}]&b=%41%0a%7f%c3%a9");
}

} // namespace
