/*
 * Checks that a text counts as a whole number only if it is not empty and holds nothing but the
 * digits 0 to 9.
 */
#include "framework/util/regex_helper.h"

#include <gmock/gmock.h>

namespace {

TEST(RegexHelperTest, AWholeNumberIsAsciiDigitsAndNothingElse) {
    struct Case {
        std::string_view text;
        bool whole;
    };
    const Case cases[] = {
        {"0042", true}, {"7", true},     {"-1", false}, {"4.2", false},      {"", false},
        {" 4", false},  {"42\n", false}, {"+4", false}, {"\xd9\xa3", false}, // an Arabic-Indic three
    };
    for (const Case& each : cases)
        EXPECT_EQ(RegexHelper::isWholeNumber(each.text), each.whole) << each.text;
}

} // namespace
