/*
 * Holds the project's protobuf serializer and protoc to the same bytes. One test draws its
 * messages from the schema's own text, has protoc encode them and expects our reader and writer to
 * give back identical bytes; the other writes rows with our serializer and compares the text that
 * protoc decodes. Both pass through protoc(), which hands data over in files and throws when the
 * command fails, so the program must be on the machine's path.
 */
#include "data/messages/bundle_manifest.h"
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "support/temp_folder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

// The other program that reads and writes our tables is protoc, which the build packs them with. These
// tests hold our serializer and the tables' schema to one another.
namespace {

namespace fs = std::filesystem;

const fs::path schema = NOCKPOINT_TABLE_SCHEMA;

// Single quotes keep a path with blanks as one word of the shell command.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

/// Runs protoc on the schema with `mode` ("--encode=..." or "--decode=...") and gives what it printed.
std::string protoc(const std::string& mode, std::string_view input) {
    const support::TempFolder folder;
    const fs::path in = folder.write("input", input);
    const fs::path out = folder / "output";
    // The schema is named by its bare file name because --proto_path already points at its folder.
    // The mode goes in unquoted, so it must be a single shell word, such as
    // --encode=QV.Protobuf.ProSoundFamily.
    const std::string command = "protoc --proto_path=" + quoted(schema.parent_path()) + " " + mode + " " +
                                quoted(schema.filename()) + " <" + quoted(in) + " >" + quoted(out);
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("protoc failed: " + command);
    return folder.read("output");
}

std::string schemaText() {
    // A schema that cannot be opened gives an empty text, which the count of tables at the end of
    // the first test turns into a failure.
    std::ifstream file(schema);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each instance has the same signature whatever the family type, so that one map can hold them
// all.
template <class Family>
std::string readAndWriteAgain(std::string_view bytes) {
    return KilnProtobuf::serializeProtoObject(KilnProtobuf::deserializeProtoObj<Family>(bytes));
}

using RoundTrip = std::string (*)(std::string_view);

// The keys must be spelled exactly as the messages in the schema, since they are looked up by the
// names found there. A family added to the schema needs an entry here too.
const std::map<std::string, RoundTrip> families = {
    {"ProChallengeDataFamilly", readAndWriteAgain<ProChallengeDataFamilly>},
    {"ProFieldDataFamliy", readAndWriteAgain<ProFieldDataFamliy>},
    {"ProFieldShapeFamliy", readAndWriteAgain<ProFieldShapeFamliy>},
    {"ProRoundFactorGFamliy", readAndWriteAgain<ProRoundFactorGFamliy>},
    {"ProTarGroupFamily", readAndWriteAgain<ProTarGroupFamily>},
    {"ProTargetDataFamily", readAndWriteAgain<ProTargetDataFamily>},
    {"ProTargetShapeFamily", readAndWriteAgain<ProTargetShapeFamily>},
    {"ProTargetEffectFamily", readAndWriteAgain<ProTargetEffectFamily>},
    {"ProTargetScoreFamily", readAndWriteAgain<ProTargetScoreFamily>},
    {"ProSoundFamily", readAndWriteAgain<ProSoundFamily>},
    {"ProBowFamilly", readAndWriteAgain<ProBowFamilly>},
    {"ProCrossFireFamilly", readAndWriteAgain<ProCrossFireFamilly>},
    {"ProArrowCfgFamilly", readAndWriteAgain<ProArrowCfgFamilly>},
    {"ProItemEffFamilly", readAndWriteAgain<ProItemEffFamilly>},
};

/// A member of each enumeration that is not 0, so that it is written.
const std::map<std::string, std::string> someMember = {
    {"Enum_ConstraintType.Value", "TimeRound"},
    {"Enum_RewardType.Value", "Code"},
    {"Enum_EffectType.Value", "AimingSpeed"},
    {"Enum_EffectDuration.Value", "Max"},
};

/// A row in protoc's text with every field of `body` set to a value that is written, and set apart.
std::string fullRow(const std::string& body) {
    // Matches a line such as "optional Enum_RewardType.Value RewardType = 9;" and captures type,
    // name and number. The type may contain dots, which the enumerations need.
    static const std::regex field(R"(optional ([\w.]+) (\w+) = (\d+);)");
    std::string text;
    for (std::sregex_iterator match(body.begin(), body.end(), field), end; match != end; ++match) {
        const std::string type = (*match)[1];
        const int number = std::stoi((*match)[3]);
        // The value follows from the field number, so neighbours differ and a mix-up shows. Field
        // 3 as an int32 becomes -3 and field 4 becomes 4000, which covers both signs and numbers
        // longer than one byte; a float field 4 becomes 4.25, which binary holds exactly.
        std::string value;
        if (type == "int32")
            value = std::to_string(number % 2 == 0 ? number * 1000 : -number);
        else if (type == "float")
            value = std::to_string(number) + ".25";
        else if (type == "string")
            value = "\"text " + std::to_string(number) + "\"";
        else
            value = someMember.at(type);
        text += (*match)[2].str() + ": " + value + " ";
    }
    return text;
}

TEST(ProtocTest, WeReadEveryFieldOfEveryTableThatProtocWrites) {
    const std::string text = schemaText();
    std::map<std::string, std::string> rowBodies;
    static const std::regex message(R"(message (\w+) \{([^}]*)\})");
    // A body ends at the first closing brace. The families match this pattern as well, but only
    // the bodies of their rows are looked up below.
    for (std::sregex_iterator match(text.begin(), text.end(), message), end; match != end; ++match)
        rowBodies[(*match)[1]] = (*match)[2];

    // The blanks are literal: a family is found only when it stands on one line in just this form.
    static const std::regex family(R"(message (\w+) \{ repeated (\w+) F = 1; \})");
    int tables = 0;
    for (std::sregex_iterator match(text.begin(), text.end(), family), end; match != end; ++match, ++tables) {
        const std::string name = (*match)[1];
        // Checked before at(), so that a missing entry is reported by its name and not as an
        // out_of_range.
        ASSERT_TRUE(families.contains(name)) << name;
        // The second row is empty, and the third repeats the first.
        const std::string row = fmt::format("F {{ {}}} ", fullRow(rowBodies.at((*match)[2])));
        const std::string rows = fmt::format("{}F {{ }} {}", row, row);
        const std::string bytes = protoc("--encode=QV.Protobuf." + name, rows);
        // Equality byte by byte also demands protoc's order of fields, and that the empty row
        // stays an empty row with nothing written for its unset fields.
        EXPECT_EQ(families.at(name)(bytes), bytes) << name;
    }
    // Catches a family that is listed above but was not found in the schema, which the loop alone
    // would pass over.
    EXPECT_EQ(tables, std::ssize(families));
}

TEST(ProtocTest, ProtocReadsTheTablesWeWrite) {
    ProChallengeData first;
    first.ID = 101;
    first.FieldID = 3;
    first.ConstraintType = Enum_ConstraintType::Count;
    first.ConstraintValue = 10;
    first.Condition = "100#200#300";
    first.Gold = 30;
    first.RewardType = Enum_RewardType::GiftBox;
    first.RewardBow = -2;
    ProChallengeData second;
    second.ID = 102;
    // An empty text is not an absent one: this row prints a Condition of "", while the default row
    // after it prints no field at all.
    second.Condition = "";
    ProChallengeDataFamilly levels;
    levels.F = {first, second, ProChallengeData()};

    EXPECT_EQ(
        protoc("--decode=QV.Protobuf.ProChallengeDataFamilly", KilnProtobuf::serializeProtoObject(levels)),
        "F {\n"
        "  ID: 101\n"
        "  FieldID: 3\n"
        "  ConstraintType: Count\n"
        "  ConstraintValue: 10\n"
        "  Condition: \"100#200#300\"\n"
        "  Gold: 30\n"
        "  RewardType: GiftBox\n"
        "  RewardBow: -2\n"
        "}\n"
        "F {\n"
        "  ID: 102\n"
        "  Condition: \"\"\n"
        "}\n"
        "F {\n"
        "}\n");

    ProTargetDataCfg target;
    target.ID = 7;
    // Both floats are exact in binary, so protoc prints them without a tail of digits.
    target.PosZ = -12.5f;
    target.Scale = 1.5f;
    target.Death = "none";
    ProTargetDataFamily targets;
    targets.F = {target};
    // Death comes before Scale although the code sets them the other way round: the order belongs
    // to the message, not to the assignments.
    EXPECT_EQ(protoc("--decode=QV.Protobuf.ProTargetDataFamily", KilnProtobuf::serializeProtoObject(targets)),
              "F {\n  ID: 7\n  PosZ: -12.5\n  Death: \"none\"\n  Scale: 1.5\n}\n");
}

} // namespace
