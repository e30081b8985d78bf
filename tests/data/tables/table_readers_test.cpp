/*
 * Exercises the shared table readers through small structs that name a file and open up the rows:
 * keyed protobuf rows, a protobuf list and keyed JSON lines. The tests fix where a file is looked
 * for, what a reader still holds after a failed or repeated read, and where the writer puts its
 * output. Reading returns false for a missing or damaged file and throws when the file is there
 * but cannot be opened. The readers differ in whether old rows survive, so a change to one must
 * not be carried over to the others unchecked.
 */
#include "data/tables/proxies.h"

#include "data/tables/table_folders.h"

#include <filesystem>
#include <system_error>

namespace {

using namespace QV::Data;

ProBowCfg bow(int id, std::string_view model) {
    ProBowCfg row;
    row.ID = id;
    row.ResourceName = model;
    return row;
}

/// Bytes that promise a longer row than they hold.
constexpr std::string_view cutShort = "\x0a\x10\x08\x07";

/// The readers' rows, which the game's proxies keep to themselves.
struct Bows : KVProtoBase<ProBowCfg, ProBowFamilly> {
    std::string configFileName() const override { return "Bow.cfg"; }
    using KVProtoBase::instance;
};

// Rows stay in a plain list, so they need no keys of their own.
struct Effects : ArrayProtoBase<ProItemEffect, ProItemEffFamilly> {
    std::string configFileName() const override { return "ItemEffect.cfg"; }
    using ArrayProtoBase::instance;
};

struct Texts : KVConfigBase<int, StringConfigData> {
    std::string configFileName() const override { return "text/text_English.cfg"; }
    using KVConfigBase::instance;
};

// Keyed by text, unlike the reader above, which makes an empty key possible.
struct Anims : KVConfigBase<std::string, Missing_Anim_Config> {
    std::string configFileName() const override { return "TargetAnimMissing.cfg"; }
    using KVConfigBase::instance;
};

using ProtoTables = TableFolders;
using JsonTables = TableFolders;

// Key 7 comes first and third in the file. It keeps its first place in the key order but takes the
// later row, giving the keys {7, 100} and the name "second".
TEST_F(ProtoTables, KeepTheLaterOfTwoRowsWithOneKeyInTheFirstOnesPlace) {
    install("Bow.cfg", fileOf<ProBowCfg>({bow(7, "first"), bow(100, "other"), bow(7, "second")}));
    Bows bows;
    // A second read of the same file must not list the keys twice.
    for (int read = 0; read < 2; ++read) {
        ASSERT_TRUE(bows.loadFromConfig());
        EXPECT_EQ(bows.getKey(), (std::vector<int>{7, 100}));
        EXPECT_EQ(bows.get(7)->ResourceName, "second");
        EXPECT_TRUE(bows.ContainsKey(100));
        EXPECT_EQ(bows.get(8), nullptr);
    }
}

// The missing file is noticed before the map is emptied, so the rows of the last good read stay
// available. A damaged file does empty the map.
TEST_F(ProtoTables, MissingFileIsFalseAndKeepsWhatWasRead) {
    const std::string file = install("Bow.cfg", fileOf<ProBowCfg>({bow(1, "kept")}));
    Bows bows;
    ASSERT_TRUE(bows.loadFromConfig());
    std::filesystem::remove(file);
    EXPECT_FALSE(bows.loadFromConfig());
    EXPECT_EQ(bows.get(1)->ResourceName, "kept");
}

TEST_F(ProtoTables, DamagedFileIsFalseAndNamedInTheLog) {
    const std::string bowPath = install("Bow.cfg", fileOf<ProBowCfg>({bow(1, "old")}));
    install("ItemEffect.cfg", fileOf<ProItemEffect>({effect("old", Enum_EffectType::Zoom)}));
    Bows bows;
    Effects effects;
    // Both readers need good rows first, or the test could not tell emptied rows from rows that
    // were never there.
    ASSERT_TRUE(bows.loadFromConfig());
    ASSERT_TRUE(effects.loadFromConfig());

    const std::string effectPath = install("ItemEffect.cfg", cutShort);
    install("Bow.cfg", cutShort);
    EXPECT_FALSE(bows.loadFromConfig());
    EXPECT_FALSE(effects.loadFromConfig());

    const std::vector<std::string> errors = log.takeErrors();
    // One error for each failed load, in the order of the loads, so the bow's path is expected
    // first.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(bowPath), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(effectPath), std::string::npos) << errors[1];
    // The map is emptied before the file is read; the list keeps its last good rows.
    EXPECT_TRUE(bows.instance.empty());
    ASSERT_EQ(effects.instance.size(), 1u);
    EXPECT_EQ(effects.instance[0].ID, "old");
}

TEST_F(ProtoTables, FileThatCannotBeOpenedThrows) {
    // A folder under the file's name exists but cannot be read as a file, so this does not count
    // as a missing table.
    std::filesystem::create_directories(writable / "ReadWritePath/Config/Bow.cfg");
    Bows bows;
    EXPECT_THROW(bows.loadFromConfig(), std::system_error);
}

// The package serves only as long as the writable folder lacks the file. The folder is looked up
// anew on each load, so an installed table takes effect on the next read.
TEST_F(ProtoTables, AreReadFromTheWritableFolderBeforeThePackage) {
    ship("Bow.cfg", fileOf<ProBowCfg>({bow(1, "shipped")}));
    Bows bows;
    ASSERT_TRUE(bows.loadFromConfig());
    EXPECT_EQ(bows.get(1)->ResourceName, "shipped");

    install("Bow.cfg", fileOf<ProBowCfg>({bow(1, "installed")}));
    ASSERT_TRUE(bows.loadFromConfig());
    EXPECT_EQ(bows.get(1)->ResourceName, "installed");
}

TEST_F(ProtoTables, ListKeepsTheFilesOrderAndItsRowsWithoutKeys) {
    install("ItemEffect.cfg",
            fileOf<ProItemEffect>({effect("b", Enum_EffectType::Power), effect("a", Enum_EffectType::Zoom)}));
    Effects effects;
    ASSERT_TRUE(effects.loadFromConfig());
    ASSERT_EQ(effects.instance.size(), 2u);
    EXPECT_EQ(effects.instance[0].ID, "b");
    // The ID of an effect is a text that does not serve as its key, which stays 0; a keyed map
    // would be of no use for such rows.
    EXPECT_EQ(effects.instance[1].Key(), 0);
}

// The empty line ends the table without an error: the load is true and row 3 is not read. The byte
// order mark in front and the carriage return after the first row must not disturb the parse.
TEST_F(JsonTables, StopAtTheFirstEmptyLine) {
    install("text/text_English.cfg", "\xEF\xBB\xBF{\"ID\":1,\"text\":\"Play\"}\r\n"
                                     "{\"ID\":2,\"text\":\"Shop\"}\n"
                                     "\n"
                                     "{\"ID\":3,\"text\":\"unread\"}\n");
    Texts texts;
    EXPECT_TRUE(texts.loadFromConfig());
    EXPECT_EQ(texts.instance.size(), 2u);
    EXPECT_EQ(texts.get(1)->text, "Play");
    EXPECT_EQ(texts.get(3), nullptr);
}

// The second line is cut off, is a list, or has a text as its ID. Row 1 is already stored when the
// error comes up, and reading stops there, so row 3 stays out.
TEST_F(JsonTables, BadLineIsFalseNamedInTheLogAndKeepsTheLinesBefore) {
    const struct { const char* second; } cases[] = {{"{\"ID\":2,\"text\":"}, {"[2]"}, {"{\"ID\":\"two\"}"}};
    for (const auto& [second] : cases) {
        const std::string file =
            install("text/text_English.cfg", std::string("{\"ID\":1,\"text\":\"Play\"}\n") + second +
                                                 "\n{\"ID\":3,\"text\":\"after\"}\n");
        // A new reader for each case, since a load leaves earlier rows in place and row 1 could
        // otherwise come from the round before.
        Texts texts;
        EXPECT_FALSE(texts.loadFromConfig()) << second;
        EXPECT_EQ(texts.get(1)->text, "Play");
        EXPECT_EQ(texts.get(3), nullptr);
        const std::vector<std::string> errors = log.takeErrors();
        ASSERT_EQ(errors.size(), 1u) << second;
        // Lines are counted from 1, and the message gives the full path.
        EXPECT_NE(errors[0].find(file + " is damaged on line 2"), std::string::npos) << errors[0];
    }
}

// An empty text is a valid key, but a line without the key member is damage. The first row is
// therefore stored under "" and the second makes the load fail.
TEST_F(JsonTables, RowKeyedByTextMustHaveItsKey) {
    install("TargetAnimMissing.cfg",
            "{\"asset_fname\":\"\",\"asset_makeup\":[\"a\"]}\n{\"asset_makeup\":[]}\n");
    Anims anims;
    EXPECT_FALSE(anims.loadFromConfig());
    ASSERT_NE(anims.get(""), nullptr);
    EXPECT_EQ(anims.get("")->asset_makeup, std::vector<std::string>{"a"});
    EXPECT_EQ(log.takeErrors().size(), 1u);
}

// The second file has no row 1, yet the old one stays, because JSON rows are stored over the
// existing map. The keyed protobuf reader starts from an empty map instead.
TEST_F(JsonTables, ReadingAgainReplacesRowsButRemovesNone) {
    install("text/text_English.cfg", "{\"ID\":1,\"text\":\"one\"}\n{\"ID\":2,\"text\":\"two\"}\n");
    Texts texts;
    ASSERT_TRUE(texts.loadFromConfig());
    install("text/text_English.cfg", "{\"ID\":2,\"text\":\"deux\"}\n");
    ASSERT_TRUE(texts.loadFromConfig());
    EXPECT_EQ(texts.get(1)->text, "one");
    EXPECT_EQ(texts.get(2)->text, "deux");
}

TEST_F(JsonTables, WrittenRowsReadBack) {
    // With no A/B group folder installed, tables are written into the package, where they are read.
    RowMap<int, StringConfigData> rows;
    // The second text holds quotes and a line feed. Both must be escaped on writing, or the row
    // would spread over two lines and could not be read back.
    for (const auto& [id, text] : {std::pair{1, "Play"}, std::pair{2, "\"quoted\"\n"}}) {
        StringConfigData row;
        row.ID = id;
        row.text = text;
        rows.store(id, row);
    }
    Texts texts;
    ASSERT_TRUE(texts.writeToLocalConfigFile(rows));
    ASSERT_TRUE(texts.loadFromConfig());
    EXPECT_EQ(texts.get(2)->text, "\"quoted\"\n");
    EXPECT_EQ(package.read("StreamingAssets/ReadWritePath/Config/text/text_English.cfg"),
              "{\"ID\":1,\"text\":\"Play\"}\n{\"ID\":2,\"text\":\"\\\"quoted\\\"\\n\"}\n");
}

// Having the version's folder is not enough: the root moves to the writable folder once a file
// lies in it. An empty subfolder does not count, while a file without any bytes does.
TEST_F(JsonTables, WriterRootIsTheWritableFolderOnceTheGroupsFolderHoldsAFile) {
    ConfigBase::curVersion = 2;
    EXPECT_EQ(ConfigBase::versionPath(), "ReadWritePath/v2/");
    EXPECT_EQ(ConfigBase::getBasePath(), (package / "StreamingAssets").string());
    std::filesystem::create_directories(writable / "ReadWritePath/v2/empty");
    EXPECT_EQ(ConfigBase::getBasePath(), (package / "StreamingAssets").string());
    writable.write("ReadWritePath/v2/AimParam.cfg", "");
    EXPECT_EQ(ConfigBase::getBasePath(), writable.path().string());
    // The version is shared by all readers, so it must go back to 0 or later tests would look in
    // the v2 folder and not in Config.
    ConfigBase::curVersion = 0;
    EXPECT_EQ(ConfigBase::versionPath(), "ReadWritePath/Config/");
}

} // namespace
