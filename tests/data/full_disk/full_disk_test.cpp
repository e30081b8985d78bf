// A writable folder that fills up, and one that turns read-only: saving and installing fail with a message
// that says why, and what was saved before stays as it was. The folder is a small file system of its own,
// mounted in a mount namespace of the test's own; without the right to mount, the tests are skipped.
#include "../install/install_fixture.h"
#include "data/install/copy_on_install.h"
#include "data/profile/local_user_manager.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// Room enough for the salt, a profile and a little more.
constexpr const char* folderSize = "size=256k";

class FullDiskTest : public InstallStage {
public:
    /// Fills what room the folder has left.
    void fillUp() const {
        std::ofstream filler(dataFolder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()))
            ;
    }
    void makeReadOnly() const {
        ASSERT_EQ(mount(nullptr, dataFolder.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

protected:
    void SetUp() override {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dataFolder.path().c_str(), "tmpfs", 0, folderSize) != 0)
            GTEST_SKIP() << "no small file system can be mounted here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override {
        if (mounted)
            umount2(dataFolder.path().c_str(), MNT_DETACH);
    }

    static LocalUserData withGold(int gold) {
        LocalUserData data;
        data.user = LocalUser();
        LocalUserManager::makeDefaultValue(*data.user);
        data.user->gold = gold;
        return data;
    }

    bool mounted = false;
};

TEST_F(FullDiskTest, AProfileThatCannotBeWrittenSaysWhyAndLeavesTheSavedOne) {
    const struct {
        const char* what;
        void (FullDiskTest::*happen)() const;
        const char* reason;
    } cases[] = {
        {"a full disk", &FullDiskTest::fillUp, "No space left on device"},
        {"a read-only folder", &FullDiskTest::makeReadOnly, "Read-only file system"},
    };
    const LocalUserManager manager;
    LocalUserData saved = withGold(500);
    ASSERT_TRUE(manager.save(saved));
    for (const auto& [what, happen, reason] : cases) {
        SCOPED_TRACE(what);
        (this->*happen)();
        LocalUserData later = withGold(900);
        EXPECT_FALSE(manager.save(later));
        EXPECT_THAT(log.takeErrors(),
                    ElementsAre(AllOf(HasSubstr("usr.bin was not written"), HasSubstr(reason))));

        // The next start finds the profile saved before, and nothing set aside.
        const LocalUserData loaded = manager.load();
        ASSERT_TRUE(loaded.user);
        EXPECT_EQ(loaded.user->gold.toInt32(), 500);
        EXPECT_FALSE(fs::exists(dataFolder / "usr.bin.bad"));
        EXPECT_FALSE(fs::exists(dataFolder / "usr.bin.tmp"));
    }
}

TEST_F(FullDiskTest, AnInstallWithoutRoomTellsThePlayerAndIsDoneAgainNextTime) {
    fillUp();
    packTables({{"Config/Bow.cfg", std::string(100'000, 'b')}});
    packBundles({{"Bundles/field.ab", "field"}});
    std::string failure;
    const auto install = [&] {
        bool ended = false;
        CopyOnInstall().ApplicationOn(
            worker, 12, 7, nullptr, {}, [&] { ended = true; }, [&] { ended = true; },
            [&](const std::string& reason) {
                failure = reason;
                ended = true;
            });
        for (int frame = 0; frame < 20 && !ended; ++frame)
            runFrames();
    };
    install();
    // The reason goes to the player's error panel as it stands.
    EXPECT_THAT(failure, AllOf(HasSubstr("There is no room for the game's files"),
                               HasSubstr("No space left on device")));
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("There is no room")));
    EXPECT_FALSE(fs::exists(dataFolder / "tag.bin"));
    EXPECT_FALSE(fs::exists(dataFolder / "ReadWritePath.zip.tmp"));

    // Once there is room, the next start installs it all.
    fs::remove(dataFolder / "filler");
    failure.clear();
    install();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(dataFolder.read("tag.bin"), "12;7");
    EXPECT_EQ(dataFolder.read("Bundles/field.ab"), "field");
}

} // namespace
