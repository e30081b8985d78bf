/*
 * Checks three folder searches against a small tree of files on disk. The fixture's constructor
 * writes the tree into its own temporary folder, and each test passes the list `found` to a search
 * and compares it with full paths. A search that finds nothing is expected to leave the list as it
 * was, so the tests empty it themselves between searches.
 */
#include "framework/util/file_utils.h"

#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Recorded matches and notes, some in subfolders.
class FileUtilsTest : public testing::Test {
protected:
    FileUtilsTest() {
        // `80.sox` begins like a match but must be missed by `*.so`, and `1999` is a folder whose
        // name is all digits.
        for (const char* name : {"Rec/100#1.so", "Rec/101#12.so", "Rec/notes.txt", "Rec/old/90#3.so",
                                 "Rec/old/deeper/80#4.so", "Rec/old/80.sox", "Rec/1999/readme"})
            folder.write(name, "x");
    }

    std::string at(std::string_view name) const { return (folder / name).string(); }

    std::vector<std::string> found;
    support::TempFolder folder;
};

TEST_F(FileUtilsTest, AllFilesBelowAFolderAreFoundByWildcard) {
    FileUtils::searchAllFiles(at("Rec"), "*.so", found);
    EXPECT_THAT(found, ElementsAre(at("Rec/100#1.so"), at("Rec/101#12.so"), at("Rec/old/90#3.so"),
                                   at("Rec/old/deeper/80#4.so")));

    found.clear();
    // `?` stands for exactly one character: `101#12.so` fits, while `100#1.so` has a 0 where the
    // second 1 must be.
    FileUtils::searchAllFiles(at("Rec"), "1?1#*", found);
    EXPECT_THAT(found, ElementsAre(at("Rec/101#12.so")));
    found.clear();
    FileUtils::searchAllFiles(at("Rec"), "*", found);
    EXPECT_EQ(found.size(), 7u) << "files only, not the folders";
}

TEST_F(FileUtilsTest, FilesAndFoldersDirectlyInAFolderAreFoundByRegularExpression) {
    // `old/90#3.so` fits the expression too, but lies one level down and so is not listed.
    FileUtils::searchMatchedFiles(at("Rec"), R"(^\d+#\d+\.so$)", found);
    EXPECT_THAT(found, ElementsAre(at("Rec/100#1.so"), at("Rec/101#12.so")));

    found.clear();
    FileUtils::searchMatchedDirectory(at("Rec"), "^[0-9]+$", found);
    EXPECT_THAT(found, ElementsAre(at("Rec/1999")));
    found.clear();
    FileUtils::searchMatchedDirectory(at("Rec"), "l", found);
    EXPECT_THAT(found, ElementsAre(at("Rec/old"))) << "a match anywhere in the name";
}

TEST_F(FileUtilsTest, AMissingFolderOrABadPatternAddsNothingAndKeepsTheList) {
    found = {"kept"};
    FileUtils::searchAllFiles(at("Nowhere"), "*", found);
    FileUtils::searchMatchedFiles(at("Nowhere"), ".*", found);
    // Here the path exists but names a file, not a folder.
    FileUtils::searchMatchedDirectory(at("Rec/notes.txt"), ".*", found);
    FileUtils::searchMatchedFiles(at("Rec"), "([", found);
    EXPECT_THAT(found, ElementsAre("kept"));
}

} // namespace
