/*
 * Checks how a player's record travels between memory and usr.bin: numbers kept in disguise, JSON
 * text, encryption under a shared secret and a salt, and the replacement of the file on disk. The
 * manager saves and loads, while two helpers go round it to read or plant the plain JSON. The salt
 * is shared state outside the manager, so a file opens again only under the salt that sealed it.
 * Failure tests look at several results together: the record that load returns, the files left in
 * the folder and the errors in the log.
 */
#include "data/install/device_info.h"
#include "data/profile/crypto.h"
#include "data/profile/fog.h"
#include "data/profile/local_io_manager.h"
#include "data/profile/local_user_manager.h"
#include "data/profile/shared_prefs.h"
#include "openssl_tool.h"
#include "support/stage.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

/// A writable folder with its salt, and the player's file in it.
class ProfileFileTest : public support::Stage {
protected:
    // Goes round the manager, so a test sees the exact text that was sealed and not what a load
    // would make of it. It needs the salt that was in force when the file was written.
    std::string plainText() const {
        return Crypto::DecryptStringAES(dataFolder.read("usr.bin"), SharedPrefs::SharedSecret());
    }
    // Plants JSON that a save would not produce, such as members in the wrong case or with unknown
    // names, yet sealed so that load can decrypt it.
    void writePlain(const std::string& json) const {
        dataFolder.write("usr.bin", Crypto::EncryptStringAES(json, SharedPrefs::SharedSecret()));
    }

    // Base classes are constructed before members, so the stage stands ready when the manager is
    // built.
    LocalUserManager manager;
};

// The values differ from those of a new record (right hand, level 0, no gold, bow 100), so a field
// lost on the way shows as a difference. Each call builds a fresh record, which lets a test change
// its own copy and still compare with an untouched one.
LocalUser everyFieldSet() {
    LocalUser user;
    user.hand = Hand::LeftHand;
    user.mute = 3;
    user.level = 12;
    // 70000 is 0x11170, so the upper half and both low bytes are non-zero and none of them can be
    // lost unseen.
    user.gold = 70000;
    user.cur_bow = 120;
    user.owned_bow = std::vector{100, 120};
    user.cur_arrow = 650;
    user.owned_Arrow = std::vector{100, 650};
    user.cur_cross_hair = 101;
    user.owned_cross_hair = std::vector{100, 101};
    user.cur_arm = 2;
    user.owned_arm = std::vector{1, 2};
    user.levelMedal = std::vector<MedalData>{{1, 4}, {2, 2}};
    user.heartUtcTicks = 638'000'000'000'000'000;
    user.RewardBowId = 300;
    user.RewardCodeCount = 4;
    user.hasRate = true;
    user.luckOutLevel = 2;
    return user;
}

// Value holds the amount with its low 16 bits cleared, Byte5 the lowest byte and Byte6 the next
// one. For 70000 that is 65536, 112 and 17, and 65536 + 17 * 256 + 112 gives 70000 again.
TEST(Int32FogTest, KeepsTheTwoLowBytesApart) {
    const struct {
        int amount, value, byte5, byte6;
    } cases[] = {
        {70000, 65536, 112, 17}, {65535, 0, 255, 255}, {12, 0, 12, 0}, {0x7FFFFFFF, 0x7FFF0000, 255, 255}};
    for (const auto& [amount, value, byte5, byte6] : cases) {
        const Int32Fog fog = amount;
        EXPECT_EQ(fog.Value, value) << amount;
        EXPECT_EQ(fog.Byte5, byte5) << amount;
        EXPECT_EQ(fog.Byte6, byte6) << amount;
        EXPECT_EQ(fog.toInt32(), amount);
        EXPECT_EQ(fog.ToString(), std::to_string(amount));
    }
}

TEST(SmallFogsTest, GiveBackWhatTheyKeepInDisguise) {
    // 300 has the low byte 0x2C, which must have been moved out of Value. The negative amounts and
    // the two limits show that the sign survives the split.
    for (const std::int16_t amount : {0, 300, -1, 32767, -32768}) {
        const Int16Fog fog = amount;
        EXPECT_EQ(fog.Value & 0xFF, 0) << amount;
        EXPECT_EQ(static_cast<std::int16_t>(fog), amount);
    }
    for (const float amount : {0.0f, -0.0f, -2.5f, 1e30f}) {
        const FloatFog fog = amount;
        // The bits are compared because -0.0f == 0.0f holds, so a plain comparison would not
        // notice a lost sign.
        EXPECT_EQ(FloatIntUnion::FloatToInt(fog), FloatIntUnion::FloatToInt(amount)) << amount;
    }
    // NaN is unequal even to itself, so it is tested for its kind and not for a value.
    EXPECT_TRUE(std::isnan(static_cast<float>(FloatFog(std::nanf("")))));
    EXPECT_EQ(FloatFog(2.5f).ToString(), "2.5");
}

// Append puts nothing between two saves, whereas loadValue splits its text at line ends. The test
// therefore joins its own lines for the reading part.
TEST_F(ProfileFileTest, AnAppendedSaveFollowsTheOneBeforeAndLinesOfRecordsReadBackOneByOne) {
    LocalUserData data;
    data.user = everyFieldSet();
    LocalIOManager& io = LocalIOManager::getInstance(DeviceInfo::PersistRootPath());
    ASSERT_TRUE(io.WriteToLocalFileSystem(data, DataObject::NO_ENCRYPT));
    const std::string once = dataFolder.read("usr.bin");
    ASSERT_TRUE(io.AppendToLocalFileSystem(data, DataObject::NO_ENCRYPT));
    EXPECT_EQ(dataFolder.read("usr.bin"), once + once);

    // Three lines go in and two records come out. The first ends in a carriage return and a line
    // feed, the last in nothing, and neither may spoil the parse.
    const std::vector<LocalUserData> records =
        SharedPrefs::loadValue<LocalUserData>(once + "\r\nnot a record\n" + once);
    ASSERT_EQ(records.size(), 2u) << "the line that does not parse is left out";
    ASSERT_TRUE(records[1].user);
    EXPECT_TRUE(LocalUserCmp::Compare(*records[1].user, everyFieldSet()));
}

TEST_F(ProfileFileTest, ARecordComesBackWholeFromItsEncryptedFile) {
    LocalUserData data;
    data.user = everyFieldSet();
    ASSERT_TRUE(manager.save(data));
    // Save fills in the record's own path, and does so before the JSON is made, since the stored
    // text carries it too.
    EXPECT_EQ(data.Path, (dataFolder / "usr.bin").string());

    const LocalUserData loaded = manager.load();
    ASSERT_TRUE(loaded.user);
    EXPECT_TRUE(LocalUserCmp::Compare(*loaded.user, everyFieldSet()));
    // Compare passes over the medals, so they need a check of their own.
    EXPECT_EQ(loaded.user->levelMedal, everyFieldSet().levelMedal);
    EXPECT_EQ(loaded.user->gold.toInt32(), 70000);
}

TEST_F(ProfileFileTest, TheFileIsOneJsonObjectOfTheRecordInFieldOrderAndItsPath) {
    LocalUserData data;
    data.user = everyFieldSet();
    // An absent list is written as null and not left out, which the text below relies on.
    data.user->levelMedal.reset();
    data.user->owned_arm.reset();
    ASSERT_TRUE(manager.save(data));

    const std::string text = plainText();
    // The raw text is compared because nlohmann::json sorts member names by default, so a parsed
    // copy could not show the order in which they were written.
    EXPECT_THAT(text,
                testing::StartsWith(R"({"user":{"hand":"LeftHand","mute":3,"level":12,"gold":{"Value":65536,)"
                                    R"("Byte1":0,"Byte2":0,"Byte3":1,"Byte4":0,"Byte5":112,"Byte6":17},)"
                                    R"("cur_bow":120,"owned_bow":[100,120],"cur_arrow":650,)"));
    EXPECT_THAT(
        text, HasSubstr(R"("owned_arm":null,"levelMedal":null,"heartUtcTicks":638000000000000000,)"
                        R"("RewardBowId":300,"RewardCodeCount":4,"hasRate":true,"luckOutLevel":2},"Path":)"));
    // The temporary folder's path is known only at run time, so this member is checked apart from
    // the fixed text.
    EXPECT_EQ(nlohmann::json::parse(text)["Path"], (dataFolder / "usr.bin").string());
    // The sealed text has to be a single line, because loadValue takes every line for a record of
    // its own.
    EXPECT_EQ(dataFolder.read("usr.bin").find('\n'), std::string::npos);
}

TEST_F(ProfileFileTest, MissingEquipmentIsFilledWithTheStartingPieces) {
    // Gold leaves out Byte1 to Byte4 and still reads as 70000. The unknown member and the foreign
    // path do not make the load fail.
    writePlain(
        R"({"user":{"hand":"RightHand","cur_bow":120,"owned_arrow":[5],"cur_arm":0,"gold":{"Value":65536,)"
        R"("Byte5":112,"Byte6":17},"unknown":1},"Path":"/elsewhere"})");
    // The user is copied out, so it outlives the temporary record that load returned.
    const LocalUser user = *manager.load().user;
    EXPECT_EQ(user.hand, Hand::RightHand);
    EXPECT_EQ(user.cur_bow, 120);
    // Fields are filled one by one: the list becomes {100} because it was absent, although the
    // current bow stays 120, which is not in it.
    EXPECT_THAT(*user.owned_bow, ElementsAre(100));
    // Member names are matched with their case.
    EXPECT_THAT(*user.owned_Arrow, ElementsAre(100));
    // The file holds 0 here, so a zero arm counts as missing and becomes 1.
    EXPECT_EQ(user.cur_arm, 1);
    EXPECT_THAT(*user.owned_arm, ElementsAre(1));
    EXPECT_EQ(user.gold.toInt32(), 70000);
    EXPECT_EQ(user.heartUtcTicks, -1);
}

TEST_F(ProfileFileTest, WithoutAFileANewRecordBeginsAndNothingIsWritten) {
    const LocalUser user = *manager.load().user;
    EXPECT_EQ(user.hand, Hand::RightHand);
    EXPECT_EQ(user.heartUtcTicks, -1);
    EXPECT_EQ(user.gold.toInt32(), 0);
    EXPECT_EQ(user.cur_bow, 100);
    EXPECT_FALSE(user.levelMedal);
    // The new record lives in memory until a save; loading alone must not create the file.
    EXPECT_FALSE(fs::exists(dataFolder / "usr.bin"));
}

// Load moves a file it cannot use to usr.bin.bad or, when that name is taken, to the next free
// number. The kept files are not removed between rounds, so the name moves on with the index.
TEST_F(ProfileFileTest, AnUnreadableFileIsKeptAsideNeverOverAnEarlierOneAndANewRecordBegins) {
    // The cases fail at different stages: decryption, a text where a number belongs, a null user,
    // then numbers out of range. 4294967396 is 2^32 + 100 and would wrap to the valid bow 100 if
    // it were cut to 32 bits, and 300 is more than a byte holds.
    const std::string unreadable[] = {
        "damaged",
        Crypto::EncryptStringAES(R"({"user":{"level":"twelve"}})", SharedPrefs::SharedSecret()),
        Crypto::EncryptStringAES(R"({"user":null,"Path":""})", SharedPrefs::SharedSecret()),
        // Numbers that their fields cannot hold.
        Crypto::EncryptStringAES(R"({"user":{"level":1e20}})", SharedPrefs::SharedSecret()),
        Crypto::EncryptStringAES(R"({"user":{"owned_bow":[100,4294967396]}})", SharedPrefs::SharedSecret()),
        Crypto::EncryptStringAES(R"({"user":{"gold":{"Value":0,"Byte1":300}}})", SharedPrefs::SharedSecret()),
    };
    const char* keptAs[] = {"usr.bin.bad",   "usr.bin.bad.1", "usr.bin.bad.2",
                            "usr.bin.bad.3", "usr.bin.bad.4", "usr.bin.bad.5"};
    for (std::size_t index = 0; index < std::size(unreadable); ++index) {
        dataFolder.write("usr.bin", unreadable[index]);
        const LocalUser user = *manager.load().user;
        EXPECT_EQ(user.level, 0);
        // The file is moved and not copied, so the next save finds its name free.
        EXPECT_FALSE(fs::exists(dataFolder / "usr.bin"));
        EXPECT_EQ(dataFolder.read(keptAs[index]), unreadable[index]);
        EXPECT_TRUE(log.saw(keptAs[index]));
    }
    // No usr.bin is left by now, so this load starts a new record, and saving it must not touch
    // the files kept earlier.
    LocalUserData next = manager.load();
    ASSERT_TRUE(manager.save(next));
    EXPECT_EQ(dataFolder.read("usr.bin.bad"), "damaged");
}

// To load, a wrong salt looks the same as damage: the file is set aside and a new record begins.
TEST_F(ProfileFileTest, AFileSealedUnderAnotherSaltLoadsAsANewRecord) {
    LocalUserData data;
    data.user = everyFieldSet();
    ASSERT_TRUE(manager.save(data));
    // Held by value, so that the setSalt below cannot change it.
    const Crypto::Bytes installed = Crypto::salt();
    Crypto::setSalt(Crypto::Bytes(14, 'x'));
    EXPECT_EQ(manager.load().user->level, 0);
    // The file is kept, and opens again under the right salt.
    Crypto::setSalt(installed);
    // The failed load moved the file away, so its bytes must go back under the first name before
    // they can be loaded.
    dataFolder.write("usr.bin", dataFolder.read("usr.bin.bad"));
    EXPECT_EQ(manager.load().user->level, 12);
}

// Save writes a draft, usr.bin.tmp, and puts it in place of usr.bin only once it is complete. A
// failure at the draft therefore leaves the old file byte for byte as it was.
TEST_F(ProfileFileTest, AFailedWriteReportsFalseAndLeavesTheOldFileWhole) {
    LocalUserData data;
    data.user = everyFieldSet();
    ASSERT_TRUE(manager.save(data));
    const std::string before = dataFolder.read("usr.bin");
    const fs::path draft = dataFolder / "usr.bin.tmp";

    // The draft cannot be made where a folder stands in its way; on a full disk its bytes find no room.
    const std::function<void()> obstacles[] = {[&] { fs::create_directory(draft); },
                                               [&] { fs::create_symlink("/dev/full", draft); }};
    for (const auto& obstruct : obstacles) {
        obstruct();
        // The new level makes the record differ from the one on disk, so a file replaced in spite
        // of the failure would be noticed.
        data.user->level = 13;
        EXPECT_FALSE(manager.save(data));
        // Taking the errors also empties the list; otherwise the second round would find two.
        EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("usr.bin")));
        EXPECT_EQ(dataFolder.read("usr.bin"), before);
        // For the link this removes the link itself and not the device it points to.
        fs::remove(draft);
    }
}

// Checks the file format against an independent program in both directions, so a mistake shared by
// our own sealing and opening cannot hide.
TEST_F(ProfileFileTest, TheMachinesOpensslOpensTheFileWeWriteAndWeLoadOneThatItWrote) {
    if (!hasOpenssl())
        GTEST_SKIP() << "openssl is not installed";
    const Crypto::Bytes& saltBytes = Crypto::salt();
    const std::string key =
        opensslKey(SharedPrefs::SharedSecret(), std::string(saltBytes.begin(), saltBytes.end()));

    LocalUserData data;
    data.user = everyFieldSet();
    ASSERT_TRUE(manager.save(data));
    // The file is Base64 of the vector's length, the vector and the cipher text.
    const std::string sealed = runOpenssl("base64 -d -A -in " + quoted(dataFolder / "usr.bin"));
    // The length takes 4 bytes and the vector 16, so the cipher text starts at byte 20 and the
    // vector is substr(4, 16).
    dataFolder.write("cipher.bin", sealed.substr(20));
    const auto opened = nlohmann::json::parse(runOpenssl("enc -d -aes-256-cbc -K " + key + " -iv " +
                                                         hex(sealed.substr(4, 16)) + " -in " +
                                                         quoted(dataFolder / "cipher.bin")));
    EXPECT_EQ(opened["user"]["level"], 12);
    EXPECT_EQ(opened["user"]["gold"]["Byte6"], 17);

    // Load has to take the vector from the file, since this one was chosen here and not by Crypto.
    const std::string vector(16, '\x21');
    dataFolder.write("theirs.json", R"({"user":{"hand":"LeftHand","level":31,"cur_bow":120},"Path":""})");
    const std::string theirs = runOpenssl("enc -aes-256-cbc -K " + key + " -iv " + hex(vector) + " -in " +
                                          quoted(dataFolder / "theirs.json"));
    // The length 16 is stored low byte first. The explicit count of 4 is needed because a string
    // built from the bare literal would end at its first zero byte.
    dataFolder.write("layout.bin", std::string("\x10\0\0\0", 4) + vector + theirs);
    std::string text = runOpenssl("base64 -A -in " + quoted(dataFolder / "layout.bin"));
    fs::remove(dataFolder / "usr.bin");
    dataFolder.write("usr.bin", text);
    const LocalUser loaded = *manager.load().user;
    EXPECT_EQ(loaded.level, 31);
    EXPECT_EQ(loaded.hand, Hand::LeftHand);
    EXPECT_EQ(loaded.cur_bow, 120);
    // Had load failed to open the file, it would have set it aside under this name.
    EXPECT_FALSE(fs::exists(dataFolder / "usr.bin.bad"));
}

using DamagedSaltTest = support::Stage;

// Uses the plain stage, without a manager as a member, so that the manager is built only after
// salt.bin has been cut.
TEST_F(DamagedSaltTest, AProfileTheCutShortSaltCannotOpenIsKeptAndANewOneBegins) {
    const std::string whole = "0123456789abcd";
    Crypto::setSalt(Crypto::Bytes(whole.begin(), whole.end()));
    const std::string sealed =
        Crypto::EncryptStringAES(R"({"user":{"level":9},"Path":""})", SharedPrefs::SharedSecret());
    dataFolder.write("usr.bin", sealed);
    dataFolder.write("salt.bin", whole.substr(0, 10));

    EXPECT_EQ(LocalUserManager().load().user->level, 0);
    // The 10 bytes that are left are filled up with zeros to 14, so the key differs from the one
    // that sealed the profile.
    EXPECT_EQ(Crypto::salt(), Crypto::Bytes({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0, 0, 0, 0}));
    EXPECT_EQ(dataFolder.read("usr.bin.bad"), sealed);
}

// Owned lists are compared without regard to order but with regard to repeats: {120, 100} agrees
// with {100, 120}, while {120, 100, 100} does not.
TEST(LocalUserCmpTest, OwnedListsAgreeInAnyOrderButNeverWhenOneIsAbsent) {
    LocalUser a = everyFieldSet();
    LocalUser b = everyFieldSet();
    b.owned_bow = std::vector{120, 100};
    b.levelMedal.reset();
    EXPECT_TRUE(LocalUserCmp::Compare(a, b));

    b.owned_bow = std::vector{120, 100, 100};
    EXPECT_FALSE(LocalUserCmp::Compare(a, b));
    a.owned_arm.reset();
    // With owned_arm absent, a record does not even agree with itself, so callers cannot take a
    // false result as proof of a change.
    EXPECT_FALSE(LocalUserCmp::Compare(a, a));
}

// Every round starts from a new copy and changes one field, so a false result points at that field
// alone. A new entry must use a value that everyFieldSet does not.
TEST(LocalUserCmpTest, EveryComparedFieldIsSeenAndTheCopyLeavesTheMedalsOut) {
    const std::function<void(LocalUser&)> changes[] = {
        [](LocalUser& u) { u.hand = Hand::RightHand; },
        [](LocalUser& u) { u.mute = 1; },
        [](LocalUser& u) { u.level = 1; },
        [](LocalUser& u) { u.gold = 1; },
        [](LocalUser& u) { u.cur_bow = 1; },
        [](LocalUser& u) { u.cur_arm = 9; },
        [](LocalUser& u) { u.cur_arrow = 1; },
        [](LocalUser& u) { u.cur_cross_hair = 1; },
        [](LocalUser& u) { u.heartUtcTicks = 5; },
        [](LocalUser& u) { u.RewardBowId = 1; },
        [](LocalUser& u) { u.RewardCodeCount = 1; },
        [](LocalUser& u) { u.hasRate = false; },
        [](LocalUser& u) { u.luckOutLevel = 0; },
        [](LocalUser& u) { u.owned_Arrow = std::vector{7}; },
        [](LocalUser& u) { u.owned_cross_hair = std::vector{7}; },
    };
    const LocalUser original = everyFieldSet();
    for (std::size_t index = 0; index < std::size(changes); ++index) {
        LocalUser changed = LocalUserCmp::CheapCopy(original);
        // Checked before the change as well, so the false result below can come only from the
        // change.
        EXPECT_TRUE(LocalUserCmp::Compare(original, changed));
        changes[index](changed);
        EXPECT_FALSE(LocalUserCmp::Compare(original, changed)) << "change " << index;
    }
    EXPECT_FALSE(LocalUserCmp::CheapCopy(original).levelMedal);
    LocalUser medals = original;
    medals.levelMedal.reset();
    EXPECT_TRUE(LocalUserCmp::Compare(original, medals));
}

TEST_F(ProfileFileTest, AnAccountFileWithoutAnAccountFolderIsNotWrittenAnywhere) {
    // The smallest record that belongs to an account instead of the device; its JSON is fixed and
    // reading ignores its text.
    struct AccountFile final : DataObject {
        Relevant KindOfRelevant() const override { return Relevant::AccountRelevant; }
        std::string localFileName() const override { return "account.bin"; }
        std::string toJson() const override { return "{}"; }
        void fromJson(std::string_view) override {}
        std::unique_ptr<DataObject> blank() const override { return std::make_unique<AccountFile>(); }
    } file;
    LocalIOManager& io = LocalIOManager::getInstance(dataFolder.path().string());
    // The instance has a root folder but no account folder. Writing must fail and log the file's
    // name, not fall back to the root.
    EXPECT_FALSE(io.WriteToLocalFileSystem(file, DataObject::NO_ENCRYPT));
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("account.bin")));
    EXPECT_FALSE(io.ReadFromLocalFileSystem(file, DataObject::NO_ENCRYPT));

    // The same write succeeds once the account folder is set, so the missing folder was the sole
    // cause of the failure.
    io.setAccountPath(dataFolder.path().string());
    EXPECT_TRUE(io.WriteToLocalFileSystem(file, DataObject::NO_ENCRYPT));
    EXPECT_EQ(dataFolder.read("account.bin"), "{}");
}

} // namespace
