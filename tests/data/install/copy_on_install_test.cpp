/*
 * Runs whole installs with CopyOnInstall, from archives in a package folder into a writable
 * folder. The file tag.bin holds the table code and the bundle code last installed, and comparing
 * it with the codes asked for decides which archives are copied and unpacked. The group's variants
 * are then laid over the defaults. The old tag goes before unpacking and a new one is written on
 * success, so an install that breaks off while unpacking is done again at the next start. The
 * fixture's install() runs frames until a callback reports the outcome.
 */
#include "data/install/copy_on_install.h"
#include "data/install/engine_cfg.h"
#include "engine/core/files.h"
#include "install_fixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

class CopyOnInstallTest : public InstallStage {
protected:
    CopyOnInstallTest() {
        // The tables archive is tied to the first code and the bundles archive to the second.
        packTables({{"Config/Bow.cfg", "bows"}, {"Config/text/text_English.cfg", "words"}});
        packBundles({{"Bundles/field.ab", "field"}});
    }

    /// Runs an install to its end, and tells how it ended.
    std::string install(int cfgCode, int resCode, const ABVersion* group = nullptr) {
        std::string outcome = "running";
        // The installer is a temporary that is gone after this statement, while its callbacks may
        // come during the frames below.
        CopyOnInstall().ApplicationOn(
            worker, cfgCode, resCode, group, {}, [&] { outcome = "finished"; }, [&] { outcome = "nothing"; },
            [&](const std::string& reason) { outcome = "failed: " + reason; });
        // The limit keeps a lost callback from hanging the test: the outcome then stays "running"
        // and the expectation fails.
        for (int frame = 0; frame < 10 && outcome == "running"; ++frame)
            runFrames();
        return outcome;
    }

    /// Which archives were copied into the writable folder by the last install.
    std::vector<std::string> copied() {
        // An archive stays in the writable folder after it is unpacked, so finding it there shows
        // that it was copied. It is removed at once, so that the next call reports newer copies
        // only.
        std::vector<std::string> names;
        for (const char* name : {"ReadWritePath.zip", "StreamingAssets.zip"})
            if (inData(name)) {
                names.push_back(name);
                fs::remove(dataFolder / name);
            }
        return names;
    }
};

TEST_F(CopyOnInstallTest, AFreshInstallUnpacksBothArchivesAndTagsBothCodes) {
    EXPECT_EQ(install(12, 7), "finished");
    EXPECT_EQ(dataFolder.read("ReadWritePath/Config/Bow.cfg"), "bows");
    EXPECT_EQ(dataFolder.read("ReadWritePath/Config/text/text_English.cfg"), "words");
    // The bundles land in the writable folder itself.
    EXPECT_EQ(dataFolder.read("Bundles/field.ab"), "field");
    EXPECT_EQ(dataFolder.read("tag.bin"), "12;7");
    EXPECT_THAT(copied(), ElementsAre("ReadWritePath.zip", "StreamingAssets.zip"));

    // The same codes again find the tag up to date, and the other callback is called.
    EXPECT_EQ(install(12, 7), "nothing");
    EXPECT_THAT(copied(), ElementsAre());
}

TEST_F(CopyOnInstallTest, TheTagDecidesWhichArchivesAreCopied) {
    ASSERT_EQ(install(12, 7), "finished");
    // Called just to clear away the archives of the first install, which would otherwise count in
    // the first case.
    copied();
    const struct {
        std::string tag;
        int cfgCode, resCode;
        std::vector<std::string> archives;
        std::string tagAfter;
    } cases[] = {
        {"12;7", 12, 8, {"StreamingAssets.zip"}, "12;8"},
        {"12;7", 13, 7, {"ReadWritePath.zip"}, "13;7"},
        {"12", 12, 7, {"ReadWritePath.zip", "StreamingAssets.zip"}, "12;7"},
        {"a;7", 12, 7, {"ReadWritePath.zip", "StreamingAssets.zip"}, "12;7"},
        {"1;2;3", 1, 2, {"ReadWritePath.zip", "StreamingAssets.zip"}, "1;2"},
        {" 12 ; 7\n", 12, 7, {}, " 12 ; 7\n"},
        // An empty tag counts as up to date.
        {"", 40, 50, {}, ""},
    };
    // One changed code brings one archive: "12;7" against 12 and 8 copies the bundles only. A tag
    // with a part missing, a part too many or a part that is no number brings both. Blanks around
    // the numbers do no harm, and a tag that is up to date is not rewritten.
    for (const auto& [tag, cfgCode, resCode, archives, tagAfter] : cases) {
        dataFolder.write("tag.bin", tag);
        install(cfgCode, resCode);
        EXPECT_EQ(copied(), archives) << tag;
        EXPECT_EQ(dataFolder.read("tag.bin"), tagAfter) << tag;
    }
    // The tag left by the last case is empty and would count as up to date, but without the tables
    // folder both archives are installed whatever it says.
    fs::remove_all(dataFolder / "ReadWritePath");
    install(1, 2);
    EXPECT_THAT(copied(), ElementsAre("ReadWritePath.zip", "StreamingAssets.zip"));
}

TEST_F(CopyOnInstallTest, NewTablesReplaceTheFolderSoThoseTheArchiveDropsAreGone) {
    ASSERT_EQ(install(12, 7), "finished");
    packTables({{"Config/Arrow.cfg", "arrows"}});
    // Only the table code moves, so the tables folder is replaced and the bundles stay as they
    // are.
    ASSERT_EQ(install(13, 7), "finished");
    EXPECT_EQ(dataFolder.read("ReadWritePath/Config/Arrow.cfg"), "arrows");
    EXPECT_FALSE(inData("ReadWritePath/Config/Bow.cfg"));
    EXPECT_EQ(dataFolder.read("Bundles/field.ab"), "field");
}

TEST_F(CopyOnInstallTest, AFullDiskStopsTheInstallBeforeAnythingInstalledIsTouched) {
    ASSERT_EQ(install(12, 7), "finished");
    copied();
    // The copy cannot be written where a folder stands in its way, as on a full disk.
    fs::create_directories(dataFolder / "ReadWritePath.zip.tmp");
    packTables({{"Config/Arrow.cfg", "arrows"}});

    EXPECT_THAT(install(13, 7), HasSubstr("failed: There is no room for the game's files"));
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("ReadWritePath.zip")));
    // The old tag survives because copying comes before the tag is touched; it still differs from
    // 13, so the next start tries again.
    EXPECT_EQ(dataFolder.read("tag.bin"), "12;7");
    EXPECT_EQ(dataFolder.read("ReadWritePath/Config/Bow.cfg"), "bows");
    EXPECT_THAT(dataFolder.read("crashes.log"), HasSubstr("Android Copy AssetBundle Error"));

    // With the obstacle gone, the same codes install without further repair.
    fs::remove(dataFolder / "ReadWritePath.zip.tmp");
    EXPECT_EQ(install(13, 7), "finished");
    EXPECT_EQ(dataFolder.read("ReadWritePath/Config/Arrow.cfg"), "arrows");
}

TEST_F(CopyOnInstallTest, AnArchiveThePackageLacksIsReportedAndGoesNoFurther) {
    fs::remove(packageFolder / "StreamingAssets/StreamingAssets.zip");
    EXPECT_THAT(install(12, 7), HasSubstr("failed: The package's StreamingAssets.zip cannot be read"));
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("StreamingAssets.zip")));
    EXPECT_THAT(dataFolder.read("crashes.log"), HasSubstr("Read Assetbundle in APK Error"));
    EXPECT_FALSE(inData("tag.bin"));
    // The tables archive is whole, yet nothing of it was unpacked: a missing archive ends the
    // install before that step.
    EXPECT_FALSE(inData("ReadWritePath"));
}

TEST_F(CopyOnInstallTest, ACutShortArchiveLeavesNoTagSoTheNextStartInstallsAgain) {
    ASSERT_EQ(install(12, 7), "finished");
    const std::string whole =
        engine::readFile((packageFolder / "StreamingAssets/ReadWritePath.zip").string());
    // A zip file keeps its directory at the end, so the first half alone cannot be opened as an
    // archive.
    replaceInPackage("ReadWritePath.zip", whole.substr(0, whole.size() / 2));

    EXPECT_THAT(install(13, 7), HasSubstr("failed: The game's files could not be installed"));
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("ReadWritePath.zip")));
    // The tag "12;7" of the first install is gone too. Had it stayed, a start with those codes
    // would take the half-replaced files for complete.
    EXPECT_FALSE(inData("tag.bin"));

    replaceInPackage("ReadWritePath.zip", whole);
    EXPECT_EQ(install(13, 7), "finished");
    EXPECT_EQ(dataFolder.read("ReadWritePath/Config/Bow.cfg"), "bows");
    EXPECT_EQ(dataFolder.read("tag.bin"), "13;7");
}

TEST_F(CopyOnInstallTest, ATagThatCannotBeReadIsAnErrorThatNamesIt) {
    // The tables folder has to exist, since without it both archives are installed without regard
    // to the tag.
    fs::create_directories(dataFolder / "ReadWritePath");
    // A folder under the tag's name is there but cannot be read as a file, which is not the same
    // as having no tag.
    fs::create_directories(dataFolder / "tag.bin");
    EXPECT_THAT(install(12, 7), HasSubstr("tag.bin"));
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("tag.bin")));
}

TEST_F(CopyOnInstallTest, TheGroupsVariantsAreLaidOverTheDefaultsBeforeTheTagIsWritten) {
    packTables({{"Config/Bow.cfg", "bows"},
                {"Config/Arrow.cfg", "arrows"},
                {"v2/Bow.cfg", "bows of group 2"},
                {"v2/text/text_English.cfg", "not copied"}});
    packBundles({{"Bundles/field.ab", "field"}, {"Bundles/v2/field.ab", "field of group 2"}});
    EngineCfg cfg;
    cfg.ABTest = 3;
    const ABVersion group("AB", cfg);
    // "AB" sums to 131, which is 2 modulo 3, so the v2 folders packed above are this group's.
    ASSERT_EQ(group.kindOfVersion(), 2);

    EXPECT_EQ(install(12, 7, &group), "finished");
    EXPECT_EQ(dataFolder.read("ReadWritePath/Config/Bow.cfg"), "bows of group 2");
    EXPECT_EQ(dataFolder.read("ReadWritePath/Config/Arrow.cfg"), "arrows");
    // Only files lying directly in v2 are laid over; its subfolder text is not carried into
    // Config.
    EXPECT_FALSE(inData("ReadWritePath/Config/text"));
    EXPECT_EQ(dataFolder.read("Bundles/field.ab"), "field of group 2");
}

TEST(UpdateLocalTest, ContainsOnlyWhenEveryBitIsSet) {
    // 3 has the two lowest bits set, one of which is update_cfg.
    constexpr auto both = static_cast<UpdateLocal>(3);
    EXPECT_TRUE(UpdateLocalExtend::contain(both, UpdateLocal::update_cfg));
    // none asks for no bits, so it is contained in every value.
    EXPECT_TRUE(UpdateLocalExtend::contain(UpdateLocal::update_cfg, UpdateLocal::none));
    EXPECT_FALSE(UpdateLocalExtend::contain(UpdateLocal::update_cfg, both));
}

} // namespace
