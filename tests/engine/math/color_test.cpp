/*
 * Checks Color::parse, which reads a hash sign followed by three, six or eight hex digits and
 * gives an empty optional for the rest.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void expectColor(std::optional<Color> actual, Color expected) {
    // ASSERT leaves the helper at once, so the lines below do not read an empty optional.
    ASSERT_TRUE(actual);
    EXPECT_FLOAT_EQ(actual->r, expected.r);
    EXPECT_FLOAT_EQ(actual->g, expected.g);
    EXPECT_FLOAT_EQ(actual->b, expected.b);
    EXPECT_FLOAT_EQ(actual->a, expected.a);
}

TEST(Color, ParsesEachWayOfWritingIt) {
    expectColor(Color::parse("#fff"), colors::white);
    // Each of three digits is doubled: 8 becomes 0x88, and F becomes 0xFF, which is 1. Alpha is 1
    // unless eight digits give it.
    expectColor(Color::parse("#F80"), {1, 0x88 / 255.0f, 0, 1});
    expectColor(Color::parse("#000000"), colors::black);
    expectColor(Color::parse("#1a2B3c"), {0x1a / 255.0f, 0x2b / 255.0f, 0x3c / 255.0f, 1});
    expectColor(Color::parse("#ff000080"), {1, 0, 0, 0x80 / 255.0f});
    expectColor(Color::parse("#00000000"), colors::clear);
}

TEST(Color, RefusesAnythingElse) {
    // The list covers the lengths in between, a missing hash, spaces at either end and letters
    // past f. "#-12" has the right length but a sign, which many number parsers would accept.
    for (const char* text : {"", "#", "fff", "ffffff", "#ff", "#ffff", "#fffff", "#fffffff", "#fffffffff",
                             "#ggg", "#12345g", " #fff", "#fff ", "#-12", "red"})
        EXPECT_FALSE(Color::parse(text)) << '"' << text << '"';
}

} // namespace
} // namespace engine
