/*
 * Checks several small helpers, each on its own and with no state shared between tests: a guard
 * that lets one caller through, a null assertion, a test for JSON braces, appends to a stream, and
 * the comparison of objects property by property. For the last, the local structs offer a static
 * `properties` that hands each member's name and pointer to a visitor.
 */
#include "framework/util/deep_compare.h"
#include "framework/util/memory_stream_extensions.h"
#include "framework/util/prvent_multiple_call.h"
#include "framework/util/qv_exception.h"
#include "framework/util/utils.h"

#include <gmock/gmock.h>

#include <sstream>

using QV::Util::Utils;

namespace {

TEST(PrventMultipleCallTest, OnlyTheFirstEntryGoesThroughUntilReset) {
    PrventMultipleCall guard;
    // The answer tells whether the guard had been entered before, so false is what lets a caller
    // go on.
    EXPECT_FALSE(guard.entry());
    EXPECT_TRUE(guard.entry());
    EXPECT_TRUE(guard.entry());
    guard.reset();
    EXPECT_FALSE(guard.entry());
}

TEST(UtilsAssertTest, ANullObjectRaisesTheGamesExceptionWithItsMessage) {
    // The flag says whether the object is null, so false passes and true raises.
    EXPECT_NO_THROW(Utils::Assert(false, "bow"));
    try {
        Utils::Assert(true, " bow of level 3");
        FAIL() << "nothing was raised";
    } catch (const QVException& raised) {
        EXPECT_STREQ(raised.what(), "obj is null. bow of level 3");
    }
}

TEST(UtilsAssertTest, JsonIsRecognisedByItsOuterBraces) {
    struct Case {
        std::string_view text;
        bool json;
    };
    // Only the two ends count: `{ not json }` passes, a leading space fails, and a single brace
    // cannot serve as both ends.
    const Case cases[] = {
        {R"({"a": 1})", true}, {"{}", true},  {"{", false},           {"", false},
        {" {}", false},        {"[]", false}, {"{ not json }", true},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Utils::checkJsonFormat(each.text), each.json) << each.text;
}

TEST(MemoryStreamExtensionsTest, BytesAreWrittenAtThePositionAndClearingEmptiesTheStream) {
    std::stringstream stream;
    const std::string bytes = "abcdef";
    MemoryStreamExtensions::Append(stream, bytes, 3);
    // Here the numbers are an offset and a count, so `ef` follows the `abc` that the plain count
    // of 3 wrote.
    MemoryStreamExtensions::Append(stream, bytes, 4, 2);
    MemoryStreamExtensions::Append(stream, '!');
    EXPECT_EQ(stream.str(), "abcef!");

    // From position 1 the two bytes `ab` replace `bc`, and the rest of the text stays.
    stream.seekp(1);
    MemoryStreamExtensions::Append(stream, bytes, 0, 2);
    EXPECT_EQ(stream.str(), "aabef!") << "over what stood there";

    // 5 + 2 reaches past the six bytes, as does a count of 7. Both must throw before writing,
    // which the unchanged text shows.
    EXPECT_THROW(MemoryStreamExtensions::Append(stream, bytes, 5, 2), std::out_of_range);
    EXPECT_THROW(MemoryStreamExtensions::Append(stream, bytes, 7), std::out_of_range);
    EXPECT_EQ(stream.str(), "aabef!");

    MemoryStreamExtensions::Clear(stream);
    EXPECT_EQ(stream.str(), "");
    // The position has to return to 0 too, so that the next append starts at the front.
    EXPECT_EQ(stream.tellp(), 0);
    MemoryStreamExtensions::Append(stream, bytes, 2);
    EXPECT_EQ(stream.str(), "ab");
}

struct Sight {
    int zoom = 1;
    bool operator==(const Sight&) const = default;
    static void properties(auto visit) { visit("zoom", &Sight::zoom); }
};

struct Bow {
    // A virtual member makes the type polymorphic, so a `Longbow` behind a `Bow` pointer can be
    // told from a plain `Bow` at run time.
    virtual ~Bow() = default;
    std::string name;
    int price = 0;
    Sight sight;
    static void properties(auto visit) {
        visit("name", &Bow::name);
        visit("price", &Bow::price);
        visit("sight", &Bow::sight);
    }
};

struct Longbow final : Bow {};

Bow oak() {
    Bow bow;
    bow.name = "oak";
    bow.price = 100;
    return bow;
}

TEST(DeepCompareTest, ObjectsAreEqualWhenEveryPropertyButTheIgnoredOneIs) {
    Bow first = oak();
    Bow second = first;
    EXPECT_TRUE(DeepCompare::Compare(&first, &first));
    EXPECT_TRUE(DeepCompare::Compare(&first, &second));
    EXPECT_FALSE(DeepCompare::Compare(&first, static_cast<Bow*>(nullptr)));
    EXPECT_TRUE(DeepCompare::Compare(static_cast<Bow*>(nullptr), static_cast<Bow*>(nullptr)));

    second.price = 120;
    EXPECT_FALSE(DeepCompare::Compare(&first, &second));
    // With the price left out, 100 against 120 no longer counts; the changed zoom below still
    // does.
    EXPECT_TRUE(DeepCompare::Compare(&first, &second, "price"));
    second.sight.zoom = 2;
    EXPECT_FALSE(DeepCompare::Compare(&first, &second, "price"));

    Longbow longer;
    longer.name = "oak";
    longer.price = 100;
    EXPECT_FALSE(DeepCompare::Compare<Bow>(&first, &longer)) << "of another exact type";
}

TEST(DeepCompareTest, CompareExGoesOneLevelIntoPropertiesThatHaveTheirOwn) {
    EXPECT_TRUE(DeepCompare::CompareEx(3, 3));
    EXPECT_FALSE(DeepCompare::CompareEx(std::string("a"), std::string("b")));

    Bow first = oak();
    Bow second = first;
    EXPECT_TRUE(DeepCompare::CompareEx(first, second));
    second.sight.zoom = 4;
    EXPECT_FALSE(DeepCompare::CompareEx(first, second));
    // The zoom goes back to its default, so that the name is the only difference left.
    second.sight.zoom = 1;
    second.name = "ash";
    EXPECT_FALSE(DeepCompare::CompareEx(first, second));
}

} // namespace
