#include "engine/assets/package.h"
#include "support/stage.h"

#include <filesystem>

using namespace engine;
using testing::HasSubstr;

namespace {

class PackageTest : public support::Stage {};

TEST_F(PackageTest, aPackagedFileIsReadOverFrames) {
    packageFolder.write("StreamingAssets/notes.txt", "the wind is up");

    const auto reading = package::readAsync(package::path("StreamingAssets/notes.txt"));
    EXPECT_FALSE(reading->isDone());
    runFrames(1);
    ASSERT_TRUE(reading->isDone());
    EXPECT_EQ(reading->result().bytes, "the wind is up");
    EXPECT_EQ(reading->result().error, "");

    const auto missing = package::readAsync(package::path("StreamingAssets/absent.txt"));
    runFrames(1);
    EXPECT_TRUE(missing->isDone());
    EXPECT_THAT(missing->result().error, HasSubstr("absent.txt"));
}

TEST_F(PackageTest, aSettingIsReadFromThePackageAndAMissingOneIsNamed) {
    EXPECT_EQ(package::setting("FirstScene"), "Splash");
    try {
        package::setting("NoSuchSetting");
        ADD_FAILURE() << "a missing setting throws";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"NoSuchSetting\""));
    }
}

TEST(PackageFolderTest, anEmptyPackageFolderMeansTheOneBesideTheProgram) {
    const support::TempFolder data;
    const ScriptedHost host({"", data.path().string()});

    // The tests run from the build folder, which is laid out as an install is.
    EXPECT_TRUE(std::filesystem::is_regular_file(package::path("settings.json")))
        << package::path("settings.json");
    EXPECT_EQ(package::setting("FirstScene"), "Splash");
}

} // namespace
