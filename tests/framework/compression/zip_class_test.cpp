/*
 * Covers packing a file or a folder into a zip archive and unpacking archives into a folder. The
 * archives come from the machine's zip program, from archive() where a test needs odd entry names
 * or damage, or from ZipClass itself, and filesBelow() turns the unpacked result into a sorted
 * list for comparison. UnZip returns false when an entry cannot be unpacked but still handles the
 * others, whereas a missing archive makes it throw.
 */
#include "framework/compression/zip_class.h"

#include "engine/core/files.h"
#include "support/machine_tools.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <zip.h>

#include <filesystem>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

/// Archives made entry by entry, names and all, as no well-behaved archiver would make them.
class ZipClassTest : public testing::Test {
protected:
    struct Entry {
        std::string name;
        std::string bytes;
    };

    fs::path archive(std::string_view fileName, const std::vector<Entry>& entries) const {
        const fs::path file = folder / fileName;
        int code = 0;
        zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (const Entry& entry : entries) {
            // The final 0 leaves the buffer's ownership with the entry. libzip reads it only in
            // zip_close, so the entries must stay alive and unchanged until then.
            zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
            const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            // Stored, so that a test can damage an entry's bytes where they lie.
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        // Nothing reaches the disk before this call, which writes the archive and frees the
        // handle.
        EXPECT_EQ(zip_close(zip), 0);
        return file;
    }

    /// Every file below `root`, as "name=contents".
    static std::vector<std::string> filesBelow(const fs::path& root) {
        std::vector<std::string> files;
        // The directory iterator throws for a missing root, so an unpacking that created nothing
        // is given as an empty list.
        if (!fs::exists(root))
            return files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), root).string() + "=" +
                                engine::readFile(entry.path()));
        // Directories are iterated in no specified order, and the tests compare whole lists.
        std::ranges::sort(files);
        return files;
    }

    support::TempFolder folder;
};

TEST_F(ZipClassTest, UnpacksWhatTheZipProgramPacks) {
    folder.write("packed/ReadWritePath/Config/a.cfg", "alpha");
    folder.write("packed/ReadWritePath/tag.bin", std::string(3000, 't'));
    // Changing into the folder first makes the entry names begin with "ReadWritePath" and not with
    // the temporary folder's path.
    runTool("cd " + quoted(folder / "packed") + " && zip -r -q ../install.zip ReadWritePath");
    EXPECT_TRUE(UnZipClass::UnZip((folder / "install.zip").string(), (folder / "out").string()));
    EXPECT_THAT(filesBelow(folder / "out"), ElementsAre("ReadWritePath/Config/a.cfg=alpha",
                                                        "ReadWritePath/tag.bin=" + std::string(3000, 't')));
}

TEST_F(ZipClassTest, TakesTheExcludedFolderOutOfEntryNamesOnly) {
    // The excluded name is removed wherever it stands as a folder in an entry's name, so
    // "Other/StreamingAssets/b.bin" becomes "Other/b.bin". The first entry is nothing but that
    // folder and leaves no file.
    const fs::path zip = archive("streaming.zip", {{"StreamingAssets/", ""},
                                                   {"StreamingAssets/Config/a.bin", "a"},
                                                   {"Other/StreamingAssets/b.bin", "b"}});
    // The target's own path holds the excluded name too, and keeps it.
    const fs::path target = folder / "StreamingAssets" / "root";
    EXPECT_TRUE(UnZipClass::UnZip(zip.string(), target.string() + "/", "StreamingAssets"));
    EXPECT_THAT(filesBelow(target), ElementsAre("Config/a.bin=a", "Other/b.bin=b"));
}

TEST_F(ZipClassTest, AnEntryThatLeadsOutOfTheTargetFailsAndWritesNothing) {
    // What counts is where a name leads once its ".." parts are resolved. "deep/../fine.txt" comes
    // to "fine.txt" inside the target and is unpacked, while "deep/../../outside2.txt" ends one
    // level above it. The absolute name points beside "out", into the test's own folder, where the
    // checks below can look for it.
    const fs::path zip = archive("escape.zip", {{"good.txt", "good"},
                                                {"../outside.txt", "bad"},
                                                {"deep/../../outside2.txt", "bad"},
                                                {(folder / "absolute.txt").string(), "bad"},
                                                {"deep/../fine.txt", "fine"}});
    // The result is false although two entries were written, so false does not mean that the
    // target is untouched.
    EXPECT_FALSE(UnZipClass::UnZip(zip.string(), (folder / "out").string()));
    EXPECT_THAT(filesBelow(folder / "out"), ElementsAre("fine.txt=fine", "good.txt=good"));
    EXPECT_FALSE(fs::exists(folder / "outside.txt"));
    EXPECT_FALSE(fs::exists(folder / "outside2.txt"));
    EXPECT_FALSE(fs::exists(folder / "absolute.txt"));
}

TEST_F(ZipClassTest, ADamagedEntryFailsWhileTheOthersAreUnpacked) {
    const fs::path zip = archive(
        "damaged.zip",
        {{"one.txt", "first entry"}, {"two.txt", "SECOND-ENTRY-BYTES"}, {"three.txt", "third entry"}});
    std::string bytes = engine::readFile(zip);
    // One byte is swapped for another, so all lengths and offsets in the archive stay right and
    // only the checksum of this entry disagrees.
    bytes[bytes.find("SECOND-ENTRY-BYTES")] = 'X';
    folder.write("damaged.zip", bytes);
    // A file that was already in place is not spoilt by the damaged copy.
    folder.write("out/two.txt", "kept");
    EXPECT_FALSE(UnZipClass::UnZip(zip.string(), (folder / "out").string()));
    EXPECT_THAT(filesBelow(folder / "out"),
                ElementsAre("one.txt=first entry", "three.txt=third entry", "two.txt=kept"));
}

TEST_F(ZipClassTest, AnEmptyArchiveUnpacksAndAMissingOneThrows) {
    fs::create_directories(folder / "empty");
    // Packing an empty folder has to leave an archive file behind, since UnZip throws when there
    // is none.
    ZipClass::ZipDirectory((folder / "empty").string(), (folder / "empty.zip").string(), 6);
    EXPECT_TRUE(UnZipClass::UnZip((folder / "empty.zip").string(), (folder / "out").string()));
    // Without entries not even the target folder is created.
    EXPECT_FALSE(fs::exists(folder / "out"));
    // Caught by hand, as the message has to name the archive and EXPECT_THROW checks the type
    // alone.
    try {
        UnZipClass::UnZip((folder / "missing.zip").string(), (folder / "out").string());
        ADD_FAILURE() << "a missing archive unpacked";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("missing.zip"));
    }
}

TEST_F(ZipClassTest, ZipsOneFileAsZippedFile) {
    const fs::path file = folder.write("record.bin", std::string(10000, 'r') + "end");
    for (const int level : {0, 9}) {
        const fs::path zip = folder / ("record" + std::to_string(level) + ".zip");
        ZipClass::ZipFile(file.string(), zip.string(), level, 4096);
        // The entry has a fixed name, whatever the source file is called. "unzip -Z1" prints just
        // the names, one to a line.
        EXPECT_EQ(runTool("unzip -Z1 " + quoted(zip)), "ZippedFile\n");
        EXPECT_EQ(runTool("unzip -p " + quoted(zip) + " ZippedFile"), std::string(10000, 'r') + "end");
    }
    // Level 0 stores the bytes as they are, so the long run of equal bytes shrinks only at level
    // 9.
    EXPECT_LT(fs::file_size(folder / "record9.zip"), fs::file_size(folder / "record0.zip"));
}

TEST_F(ZipClassTest, ZippingRefusesAMissingFileABadLevelAndAFailedRead) {
    const std::string missing = (folder / "nothing.bin").string();
    try {
        ZipClass::ZipFile(missing, (folder / "a.zip").string(), 5, 4096);
        ADD_FAILURE() << "a missing file was zipped";
    } catch (const std::runtime_error& error) {
        // The message is compared whole, so any change to its wording breaks this test.
        EXPECT_EQ(error.what(), "The specified file " + missing + " could not be found. Zipping aborderd");
    }
    const fs::path file = folder.write("a.bin", "a");
    EXPECT_THROW(ZipClass::ZipFile(file.string(), (folder / "a.zip").string(), 10, 4096),
                 std::invalid_argument);
    EXPECT_THROW(ZipClass::ZipFile(file.string(), (folder / "a.zip").string(), 5, 0), std::invalid_argument);
    // A folder where the file should be: the copy fails, and says so.
    fs::create_directories(folder / "dir.bin");
    EXPECT_THROW(ZipClass::ZipFile((folder / "dir.bin").string(), (folder / "b.zip").string(), 5, 64),
                 std::runtime_error);
    // A failed copy must not leave a partly written archive behind.
    EXPECT_FALSE(fs::exists(folder / "b.zip"));
}

TEST_F(ZipClassTest, ZipsAFolderUnderItsOwnNameForBothUnpackers) {
    // The folder's name occurs in its path twice.
    const fs::path root = folder / "ReadWritePath" / "ReadWritePath";
    // Of these six files two are packed. The ".meta" file and ".DS_Store" are left out although
    // the call does not list them, "Cache" and "Temp" because it does.
    folder.write("ReadWritePath/ReadWritePath/Config/a.cfg", "alpha");
    folder.write("ReadWritePath/ReadWritePath/Config/a.cfg.meta", "left out");
    folder.write("ReadWritePath/ReadWritePath/.DS_Store", "left out");
    folder.write("ReadWritePath/ReadWritePath/Cache/big.bin", "left out");
    folder.write("ReadWritePath/ReadWritePath/Temp/x.bin", "left out");
    folder.write("ReadWritePath/ReadWritePath/tag.bin", "7");
    const fs::path zip = folder / "rw.zip";
    // The last part lies only in the path above the folder, which leaves nothing out.
    const std::string above = folder.path().filename().string();
    // The list is split at '|'. The empty part between the two bars must match nothing, or every
    // file would be left out. The parts are held against the path below the folder only, as
    // `above` occurs in the full path of every file here. The slash at the end of the root must
    // not cost the archive its top folder name.
    ZipClass::ZipDirectory(root.string() + "/", zip.string(), 6, "Cache||Temp|" + above);
    EXPECT_EQ(runTool("unzip -Z1 " + quoted(zip)), "ReadWritePath/Config/a.cfg\nReadWritePath/tag.bin\n");
    EXPECT_EQ(runTool("unzip -p " + quoted(zip) + " ReadWritePath/Config/a.cfg"), "alpha");
    // The third argument takes off the folder name that ZipDirectory put in front, so the files
    // land directly in "out".
    EXPECT_TRUE(UnZipClass::UnZip(zip.string(), (folder / "out").string(), "ReadWritePath"));
    EXPECT_THAT(filesBelow(folder / "out"), ElementsAre("Config/a.cfg=alpha", "tag.bin=7"));
    EXPECT_THROW(ZipClass::ZipDirectory((folder / "none").string(), zip.string(), 6), std::runtime_error);
}

} // namespace
