/*
 * Unpacks the packaged table archive into the stage's data folder and parses each listed table
 * with the message type that belongs to it. A map ties file names to row-counting functions, so
 * one loop covers tables of different types.
 */
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "framework/compression/zip_class.h"
#include "support/stage.h"

#include <gmock/gmock.h>

#include <map>

// The tables as the build packs them: text compiled by protoc, read back by our serializer.
namespace {

namespace fs = std::filesystem;

// Each instantiation has the same signature, which lets tables of unrelated types sit in one map
// as plain function pointers. Parsing errors pass through to the caller.
template <class Family>
std::size_t rowsOf(std::string_view bytes) {
    return KilnProtobuf::deserializeProtoObj<Family>(bytes).F.size();
}

using RowCount = std::size_t (*)(std::string_view);

const std::map<std::string, RowCount> protoTables = {
    {"ChallengeData.cfg", rowsOf<ProChallengeDataFamilly>},
    {"Bow.cfg", rowsOf<ProBowFamilly>},
    {"Crosshair.cfg", rowsOf<ProCrossFireFamilly>},
    {"Arrow.cfg", rowsOf<ProArrowCfgFamilly>},
    {"FieldData.cfg", rowsOf<ProFieldDataFamliy>},
    {"FieldShapeData.cfg", rowsOf<ProFieldShapeFamliy>},
    {"ItemEffect.cfg", rowsOf<ProItemEffFamilly>},
    {"RoundFactorGroup.cfg", rowsOf<ProRoundFactorGFamliy>},
    {"Sound.cfg", rowsOf<ProSoundFamily>},
    {"TargetGroup.cfg", rowsOf<ProTarGroupFamily>},
    {"TargetData.cfg", rowsOf<ProTargetDataFamily>},
    {"TargetEffectData.cfg", rowsOf<ProTargetEffectFamily>},
    {"TargetShapeData.cfg", rowsOf<ProTargetShapeFamily>},
    {"TargetScore.cfg", rowsOf<ProTargetScoreFamily>},
};

class PackedTablesTest : public support::Stage {
protected:
    fs::path streamingAssets() const { return packageFolder / "StreamingAssets"; }

    /// Unpacks the archive as the install does, into the data folder.
    void unpack(const std::string& archive) {
        // A failed ASSERT here leaves only this helper, not the test that called it. The test then
        // goes on and stops at its own check for the first file.
        ASSERT_TRUE(UnZipClass::UnZip((streamingAssets() / archive).string(), dataFolder.path().string()));
    }
};

TEST_F(PackedTablesTest, EveryProtocolBufferTableOfTheArchiveReads) {
    unpack("ReadWritePath.zip");
    const fs::path config = dataFolder / "ReadWritePath/Config";
    for (const auto& [file, rows] : protoTables) {
        ASSERT_TRUE(fs::is_regular_file(config / file)) << file;
        EXPECT_NO_THROW(rows(dataFolder.read("ReadWritePath/Config/" + file))) << file;
    }
    // Parsing without a throw says nothing about content, because no bytes at all also give a
    // fresh message with no rows. This asks for at least one real row.
    EXPECT_GT(protoTables.at("Sound.cfg")(dataFolder.read("ReadWritePath/Config/Sound.cfg")), 0u);
    EXPECT_TRUE(fs::is_regular_file(config / "text/text_English.cfg"));
    // Group 1 has tables of its own, which the install lays over these.
    EXPECT_TRUE(fs::is_regular_file(dataFolder / "ReadWritePath/v1/AimParam.cfg"));
}

} // namespace
