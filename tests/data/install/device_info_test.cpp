/*
 * Checks MD5 digests of text and files, the folder paths that the device reports, and the identity
 * kept in id.bin. The path tests share a fixture that supplies the writable folder, the package
 * folder and the host. An identity starts as generated text, is stored in id.bin, and reaches
 * callers as the MD5 of that text.
 */
#include "data/install/device_info.h"

#include "data/tables/table_folders.h"

#include <filesystem>
#include <regex>

namespace {

constexpr const char* abcDigest = "900150983cd24fb0d6963f7d28e17f72";

TEST(MessageDigest, GivesTheStandardDigestOfTextAndOfFiles) {
    const support::TempFolder folder;
    EXPECT_EQ(MessageDigest_Algorithm::getMd5Hash("abc"), abcDigest);
    EXPECT_EQ(MessageDigest_Algorithm::getMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    // A file's digest comes back in upper case, a text's in lower case, so comparing the two as
    // plain strings fails. A missing file gives an empty string instead of an error.
    EXPECT_EQ(MessageDigest_Algorithm::getFileMd5Hash(folder.write("abc.txt", "abc").string()),
              "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(MessageDigest_Algorithm::getFileMd5Hash((folder / "missing").string()), "");
}

TEST(MessageDigest, VerifiesInEitherCase) {
    EXPECT_TRUE(MessageDigest_Algorithm::verifyMd5Hash("abc", abcDigest));
    EXPECT_TRUE(MessageDigest_Algorithm::verifyMd5Hash("abc", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(MessageDigest_Algorithm::verifyMd5Hash("abd", abcDigest));
}

using DevicePaths = TableFolders;

TEST_F(DevicePaths, WritableFolderIsThePersistentRoot) {
    EXPECT_EQ(DeviceInfo::PersistRootPath(), writable.path().string());
    EXPECT_EQ(DeviceInfo::GetDocumentsPath(), writable.path().string());
    EXPECT_EQ(DeviceInfo::PersisitFullPath("tag.bin"), (writable / "tag.bin").string());
    EXPECT_EQ(DeviceInfo::StreamingPath(), (package / "StreamingAssets").string());
    EXPECT_EQ(DeviceInfo::GetWPDocumentsPath(), "");
    EXPECT_EQ(DeviceInfo::GetDeviceUniqueID(), host.deviceId());
}

TEST_F(DevicePaths, IdentityIsMadeOnceKeptInItsFileAndReadBack) {
    UniqueGUID& guid = UniqueGUID::getInstance();
    EXPECT_FALSE(guid.isExist());
    const std::string identity = DeviceInfo::GUID();
    ASSERT_TRUE(guid.isExist());

    const std::string stored = writable.read("id.bin");
    // The stored text is a version 4 UUID: the third group starts with the version digit 4, the
    // fourth with the variant, 8 to b.
    EXPECT_TRUE(std::regex_match(
        stored, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << stored;
    EXPECT_EQ(identity, MessageDigest_Algorithm::getMd5Hash(stored));
    EXPECT_EQ(guid.ReadUniqueIdentify(), identity);
    EXPECT_FALSE(std::filesystem::exists(writable / "id.bin.tmp"));

    // The next process, after the file was deleted, makes another.
    std::filesystem::remove(writable / "id.bin");
    // Calling the generator directly goes past the value that DeviceInfo::GUID() already holds, so
    // the two differ from here on.
    EXPECT_NE(guid.GenerateUniqueIdentify(), identity);
    EXPECT_EQ(DeviceInfo::GUID(), identity) << "kept for the rest of the process";
}

TEST_F(DevicePaths, IdentityThatCannotBeStoredThrowsNamingTheFile) {
    // A directory sitting on the temporary name keeps the identity from being written, and id.bin
    // must then not appear at all.
    std::filesystem::create_directories(writable / "id.bin.tmp");
    try {
        UniqueGUID::getInstance().GenerateUniqueIdentify();
        FAIL() << "no error";
    } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find("id.bin"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(writable / "id.bin"));
}

} // namespace
