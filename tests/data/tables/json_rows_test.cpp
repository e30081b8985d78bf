/*
 * Turns table rows from one line of JSON into structs and back, and checks which lines are
 * refused. Lines that fit must return character for character, with names, member order and number
 * forms kept. Lines that do not fit must throw, so that no half-read row or wrapped number gets
 * into a table.
 */
#include "data/tables/json_rows.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace QV::Data;

// Format ends its line with a line feed, which parse does not need. The input must already be in
// the form that format writes, or the two texts differ.
template <class Row>
std::string roundTrip(const std::string& line) {
    return JsonLine<Row>::format(JsonLine<Row>::parse(line));
}

TEST(JsonRows, EveryKindOfRowReadsAndWritesItsMembersByName) {
    const std::string lines[] = {
        R"({"ID":3,"text":"Leave?"})",
        R"({"asset_fname":"Target/crow","gohierarchy_missing_anim":["body"],"asset_makeup":[],)"
        R"("anim_clip_path":["Anim/flap","Anim/fall"]})",
        R"({"name":"crow","mesh":[{"mesh_asset_file":"crow.ab","mesh_asset_name":"wing"}],)"
        R"("shader":[{"go_Hierarchy":"body/wing","shader_name":"Lit","mode":1}]})",
        R"({"ID":4,"targetId":17,"startPos":{"x":1.5,"y":0.0,"z":-2.25},"endPos":{"x":0.0,"y":0.0,"z":30.0},)"
        R"("delay":0.5,"anim":"run","duration":2.0,"attackInterval":0.1})",
    };
    EXPECT_EQ(roundTrip<StringConfigData>(lines[0]), lines[0] + "\n");
    EXPECT_EQ(roundTrip<Missing_Anim_Config>(lines[1]), lines[1] + "\n");
    EXPECT_EQ(roundTrip<Target_Missing_Config>(lines[2]), lines[2] + "\n");
    EXPECT_EQ(roundTrip<TerroristConfig>(lines[3]), lines[3] + "\n");

    const TerroristConfig terrorist = JsonLine<TerroristConfig>::parse(lines[3]);
    EXPECT_EQ(terrorist.startPos, glm::vec3(1.5f, 0, -2.25f));
    const Target_Missing_Config missing = JsonLine<Target_Missing_Config>::parse(lines[2]);
    // The file stores the mode as a number, here 1, and RenderMode gives it as an enum value.
    EXPECT_EQ(missing.shader.at(0).RenderMode(), Render_Enum::Skinned_Mesh_Render);
}

// Methods may be read as a name or a number, 1 being New, but are written as names, so a numbered
// row does not come back unchanged.
TEST(JsonRows, AimRowTakesMethodsByNameOrNumberAndWritesThemByName) {
    const AimConfigData row = JsonLine<AimConfigData>::parse(
        R"({"ID":1,"xRotValue":0.0035,"Branch":2,"AimMethod":"Quendix","AimMethodTerrorist":1,"CapitalSys":true})");
    EXPECT_FLOAT_EQ(row.xRotValue, 0.0035f);
    EXPECT_EQ(row.Branch, 2);
    EXPECT_EQ(row.AimMethod, AimConfigData::AimMethods::Quendix);
    EXPECT_EQ(row.AimMethodTerrorist, AimConfigData::AimMethods::New);
    EXPECT_TRUE(row.CapitalSys);
    // A member the line does not mention is no error; this one stays false.
    EXPECT_FALSE(row.ShatterSys);

    const std::string line = JsonLine<AimConfigData>::format(row);
    // A float widened to double before printing would show extra digits, so the short form is
    // checked in the text itself.
    EXPECT_NE(line.find(R"("xRotValue":0.0035,)"), std::string::npos) << line;
    EXPECT_NE(line.find(R"("AimMethod":"Quendix","AimMethodTerrorist":"New")"), std::string::npos) << line;
    // Position 1 is right behind the opening brace, so ID is the first member.
    EXPECT_EQ(line.find(R"("ID":1,"xRotValue")"), 1u) << line;
}

// The lines hold an unknown method name, a number without a method, a text for a number, a number
// for a bool, null for the row and an object that is not closed.
TEST(JsonRows, RefuseWhatIsNoRow) {
    for (const char* line : {R"({"ID":1,"AimMethod":"Sideways"})", R"({"ID":1,"AimMethod":7})",
                             R"({"ID":"1"})", R"({"IsTrack":1})", R"(null)", R"({"ID":1)"})
        EXPECT_ANY_THROW(JsonLine<AimConfigData>::parse(line)) << line;
    // A null name is refused rather than read as empty text, and below an object is not taken for
    // a list.
    EXPECT_THROW(JsonLine<Target_Missing_Config>::parse(R"({"name":null,"mesh":[]})"), std::invalid_argument);
    EXPECT_THROW(JsonLine<Target_Missing_Config>::parse(R"({"name":"crow","mesh":{}})"),
                 std::invalid_argument);
}

// 4294967297 is 2^32 + 1 and would wrap to 1 as a 32-bit ID; 40000 is above 32767, the most that
// Branch holds.
TEST(JsonRows, ANumberThatItsMemberCannotHoldIsRefusedAndAFractionLosesItsPoint) {
    for (const char* line :
         {R"({"ID":1e94})", R"({"ID":-3e9})", R"({"ID":4294967297})", R"({"Branch":40000})"})
        EXPECT_THROW(JsonLine<AimConfigData>::parse(line), std::invalid_argument) << line;
    // This is 2^64 - 1, which would turn into -1 if it were simply narrowed.
    EXPECT_THROW(JsonLine<TerroristConfig>::parse(R"({"ID":1,"targetId":18446744073709551615})"),
                 std::invalid_argument);
    // The fraction is cut off and not rounded, so 2.75 gives 2. -32768 is the lowest Branch that
    // is still accepted.
    EXPECT_EQ(JsonLine<AimConfigData>::parse(R"({"ID":2.75,"Branch":-32768})").ID, 2);
    EXPECT_EQ(JsonLine<AimConfigData>::parse(R"({"ID":2147483647})").ID, 2147483647);
}

} // namespace
