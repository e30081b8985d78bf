/*
 * Checks how ABVersion sorts a user into a group by id, finds the group's own folders and brings
 * back the group a recorded match was played in. A group's files lie in a folder named "v" and its
 * number, and they are used only if that folder exists. The folder tests run on the writable
 * folder of InstallStage.
 */
#include "data/install/ab_version.h"
#include "data/install/engine_cfg.h"
#include "data/install/record_data.h"
#include "install_fixture.h"

namespace {

EngineCfg groups(int count) {
    EngineCfg cfg;
    cfg.ABTest = count;
    return cfg;
}

TEST(ABVersionTest, TheGroupIsTheSumOfTheIdsAsciiBytesModuloTheGroupCount) {
    const struct {
        std::string uuid;
        int count, group;
    } cases[] = {
        {"AB", 3, 2},
        {"AB", 1, 0},
        {"AB", 0, 0},
        {"", 3, 0},
        // A letter beyond ASCII counts as one "?" (63), whatever its length in UTF-8.
        {"\xC3\xA9", 100, 63},
        {"\xF0\x9F\x8E\xAF"
         "A",
         200, 63 + 65},
    };
    // "A" and "B" are 65 and 66, so "AB" sums to 131, and 131 modulo 3 is 2. A count of 0 gives
    // group 0 instead of a division by zero.
    for (const auto& [uuid, count, group] : cases)
        EXPECT_EQ(ABVersion(uuid, groups(count)).kindOfVersion(), group) << uuid << " in " << count;
}

using ABVersionFolderTest = InstallStage;

TEST_F(ABVersionFolderTest, AGroupHasItsOwnFoldersOnlyWhenTheyAreThere) {
    dataFolder.write("ReadWritePath/v2/Bow.cfg", "bows");
    const std::string root = dataFolder.path().string();
    EXPECT_EQ(ABVersion::defaultCfgPath(), root + "/ReadWritePath/Config/");
    EXPECT_EQ(ABVersion::streamingPath(), root);

    EXPECT_TRUE(ABVersion::needOverwrite(2));
    EXPECT_FALSE(ABVersion::needOverwrite(1));
    EXPECT_FALSE(ABVersion::needOverwrite(0));
    EXPECT_EQ(ABVersion::abVerCfgPath(2), root + "/ReadWritePath/v2");
    // A group without a folder gets the default path, which ends in a slash; a group's own path
    // does not.
    EXPECT_EQ(ABVersion::abVerCfgPath(1), ABVersion::defaultCfgPath());

    dataFolder.write("Bundles/v3/a.ab", "a");
    EXPECT_EQ(ABVersion::abVerPath(root + "/Bundles/v", 3), root + "/Bundles/v3");
    // Unlike abVerCfgPath, this has no default to fall back on and returns nothing.
    EXPECT_EQ(ABVersion::abVerPath(root + "/Bundles/v", 2), std::nullopt);
    EXPECT_FALSE(ABVersion::existABVersionDir(root + "/Bundles/v", 0));
}

TEST_F(ABVersionFolderTest, ARecordedMatchBringsBackTheGroupItWasPlayedIn) {
    dataFolder.write("ReadWritePath/Config/Bow.cfg", "bows");
    dataFolder.write("ReadWritePath/v1/Bow.cfg", "bows of group 1");
    // An empty id sums to 0, so this user is in group 0 and group 1 below can come only from the
    // record.
    ABVersion group("", groups(3));
    // Records since version 20 count their groups from 1.
    group.prepareCurrentVideo({.group = 1, .version = 20});
    // Group 1 of such a record is group 0 here, so the default tables stay.
    EXPECT_EQ(dataFolder.read("ReadWritePath/Config/Bow.cfg"), "bows");
    // An older record's number is taken as it stands, so the tables of v1 are laid over Config.
    group.prepareCurrentVideo({.group = 1, .version = 19});
    EXPECT_EQ(group.kindOfVersion(), 1);
    EXPECT_EQ(dataFolder.read("ReadWritePath/Config/Bow.cfg"), "bows of group 1");
}

TEST_F(ABVersionFolderTest, TheSwitchesAreOffUntilTheTablesHaveBeenRead) {
    const ABVersion group("AB", groups(3));
    EXPECT_FALSE(group.Capital());
    EXPECT_FALSE(group.Shatter());
}

TEST_F(ABVersionFolderTest, TheCheckoutScriptTakesPathsAsWordsOfTheirOwn) {
    // The script writes its two arguments, parted by "|", into a file in the folder that the first
    // one names.
    packageFolder.write("Shell/gitsh.sh", R"(printf '%s|%s' "$1" "$2" > "$1/ran")");
    ABVersion::gitCeckout();
    EXPECT_EQ(packageFolder.read("ran"), (packageFolder.path() / "").string() + "|StreamingAssets");
    packageFolder.write("Shell/gitsh.sh", "exit 3");
    // A script that ends with a nonzero status is reported as an exception.
    EXPECT_THROW(ABVersion::gitCeckout(), std::runtime_error);
}

} // namespace
