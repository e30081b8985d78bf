/*
 * Checks how save texts are sealed and opened, how the salt is kept in its file, and the ranges of
 * the random numbers. A sealed text is Base64 over a length, a vector and the cipher text, and its
 * key depends on both the pass phrase and the salt. The salt is state shared by all calls of
 * Crypto, so whoever opens a text must have set the one it was sealed with. The machine's openssl,
 * where there is one, confirms the format in both directions.
 */
#include "data/profile/crypto.h"
#include "data/profile/pseudo_random.h"
#include "data/profile/salt.h"
#include "engine/assets/package.h"
#include "framework/compression/base64.h"
#include "openssl_tool.h"
#include "support/stage.h"

#include <filesystem>
#include <sstream>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The constructor sets the salt anew for each test, because it outlives a test and one of them
// replaces it.
class CryptoTest : public support::Stage {
protected:
    CryptoTest() { Crypto::setSalt({'s', 'a', 'l', 't', '-', 'o', 'f', '-', 't', 'e', 's', 't', 's', '!'}); }

    const std::string secret = engine::package::setting("SharedSecret");
};

TEST_F(CryptoTest, EachTextGetsAFreshVectorBehindItsLengthAndDecryptsAgain) {
    const std::string text = R"({"user":{"gold":70000},"Path":"/tmp/usr.bin"})";
    const std::string first = Crypto::EncryptStringAES(text, secret);
    const std::string second = Crypto::EncryptStringAES(text, secret);
    EXPECT_NE(first, second);

    const std::string bytes = Base64::Decode(first);
    // The length of the vector, 16, stands first as four bytes with the lowest in front. The
    // explicit count of 4 is needed, as the string would otherwise end at its first zero byte.
    // Length and vector make the 20 bytes subtracted below.
    EXPECT_THAT(bytes, StartsWith(std::string("\x10\0\0\0", 4)));
    // The vector, then whole blocks of cipher text.
    EXPECT_EQ((bytes.size() - 20) % 16, 0u);
    // The same text under the same key differs because of its vector.
    EXPECT_NE(bytes.substr(4, 16), Base64::Decode(second).substr(4, 16));

    EXPECT_EQ(Crypto::DecryptStringAES(first, secret), text);
    EXPECT_EQ(Crypto::DecryptStringAES(second, secret), text);
}

TEST_F(CryptoTest, AnotherPassPhraseOrSaltFailsInsteadOfGivingTheText) {
    const std::string text = "the player's record";
    // Tells whether decryption finished without an error. Even then the result must not be the
    // text, so chance padding passes only with garbage.
    const auto opens = [&](const std::string& sealed, const std::string& passPhrase) {
        try {
            EXPECT_NE(Crypto::DecryptStringAES(sealed, passPhrase), text);
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    };
    // A wrong key still meets valid padding about once in 256 texts, so a few of many may slip through.
    constexpr int seals = 8;
    int opened = 0;
    for (int round = 0; round < seals; ++round) {
        // Set again in each round, because the end of the round before left the other salt in
        // place.
        Crypto::setSalt(Crypto::Bytes(14, 'a'));
        const std::string sealed = Crypto::EncryptStringAES(text, secret);
        for (const std::string& other : {std::string("WRONGWRONG"), secret + "X", std::string("A")})
            opened += opens(sealed, other);
        // Here the pass phrase is the right one, and only the salt has changed since sealing.
        Crypto::setSalt(Crypto::Bytes(14, 'b'));
        opened += opens(sealed, secret);
    }
    // Eight seals with four attempts each make 32 tries. At one in 256, about 0.13 of them succeed
    // by chance, so more than two point to a real fault.
    EXPECT_LE(opened, 2);
}

TEST_F(CryptoTest, EmptyArgumentsAndDamagedTextAreNamedErrors) {
    // An empty argument is a std::invalid_argument, which is not a runtime_error. A caller that
    // handles damaged text by catching the latter does not swallow this mistake.
    EXPECT_THROW(Crypto::EncryptStringAES("", secret), std::invalid_argument);
    EXPECT_THROW(Crypto::EncryptStringAES("text", ""), std::invalid_argument);
    EXPECT_THROW(Crypto::DecryptStringAES("", secret), std::invalid_argument);
    EXPECT_THROW(Crypto::DecryptStringAES("AAAA", ""), std::invalid_argument);

    // The cases break the layout from front to back: no Base64, two bytes where the length needs
    // four, five bytes where the vector needs 16, a length far beyond the data, and three bytes of
    // cipher text, which are no whole block.
    const struct {
        std::string text;
        std::string error;
    } damaged[] = {
        {"not*base64", "Base64"},
        {Base64::Encode(std::string("\x10\0", 2)), "Stream did not contain properly formatted byte array"},
        {Base64::Encode(std::string("\x10\0\0\0", 4) + "short"), "Did not read byte array properly"},
        // A length of 4 GiB, refused before anything that large is made.
        {Base64::Encode("\xFF\xFF\xFF\xFF" + std::string(32, 'x')), "Did not read byte array properly"},
        {Base64::Encode(std::string("\x10\0\0\0", 4) + std::string(16, 'v') + "cut"), "does not decrypt"},
    };
    for (const auto& [text, error] : damaged) {
        try {
            Crypto::DecryptStringAES(text, secret);
            ADD_FAILURE() << "decrypted " << text;
        } catch (const std::runtime_error& failure) {
            EXPECT_THAT(failure.what(), HasSubstr(error)) << text;
        }
    }
}

TEST_F(CryptoTest, TheMachinesOpensslOpensWhatWeSealAndWeOpenWhatItSeals) {
    if (!hasOpenssl())
        GTEST_SKIP() << "openssl is not installed";
    const Crypto::Bytes& saltBytes = Crypto::salt();
    // The same pass phrase and salt go through openssl's own derivation, so a difference in ours
    // would show as well.
    const std::string key = opensslKey(secret, std::string(saltBytes.begin(), saltBytes.end()));

    const std::string ours = Base64::Decode(Crypto::EncryptStringAES("{\"user\":null}", secret));
    // openssl wants bare cipher text, so the length and the vector, 4 + 16 bytes, are cut off and
    // the vector is passed as an option.
    dataFolder.write("ours.bin", ours.substr(20));
    EXPECT_EQ(runOpenssl("enc -d -aes-256-cbc -K " + key + " -iv " + hex(ours.substr(4, 16)) + " -in " +
                         quoted(dataFolder / "ours.bin")),
              "{\"user\":null}");

    const std::string vector(16, '\x5A');
    dataFolder.write("theirs.txt", "made by openssl");
    const std::string theirs = runOpenssl("enc -aes-256-cbc -K " + key + " -iv " + hex(vector) + " -in " +
                                          quoted(dataFolder / "theirs.txt"));
    // The other direction: the header that openssl does not write is put in front by hand.
    EXPECT_EQ(
        Crypto::DecryptStringAES(Base64::Encode(std::string("\x10\0\0\0", 4) + vector + theirs), secret),
        "made by openssl");
}

using SaltTest = support::Stage;

TEST_F(SaltTest, IsMadeOnceAndThenReadFromItsFile) {
    const Crypto::Bytes made = salt().getSalt();
    ASSERT_EQ(made.size(), 14u);
    EXPECT_EQ(dataFolder.read("salt.bin"), std::string(made.begin(), made.end()));
    // The second call must give the stored bytes and not draw new ones. A salt that changed would
    // make earlier saves unreadable.
    EXPECT_EQ(salt().getSalt(), made);
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "salt.bin.tmp"));
}

TEST_F(SaltTest, AShortFileLeavesItsLastBytesZero) {
    dataFolder.write("salt.bin", "0123456789");
    const Crypto::Bytes read = salt().getSalt();
    // The file gives ten of the 14 bytes, and the remaining four stay 0 without an error.
    EXPECT_EQ(std::string(read.begin(), read.begin() + 10), "0123456789");
    EXPECT_EQ(Crypto::Bytes(read.begin() + 10, read.end()), Crypto::Bytes(4, 0));
}

TEST_F(SaltTest, AFailedWriteThrowsNamingTheFileAndLeavesNoPartOfIt) {
    // The draft of the file cannot be made where a folder stands in its way, as on a full disk.
    std::filesystem::create_directory(dataFolder / "salt.bin.tmp");
    try {
        salt().getSalt();
        ADD_FAILURE() << "a salt was made without being stored";
    } catch (const std::system_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("salt.bin"));
    }
    // Neither the draft nor the failure may leave a salt.bin behind that a later start would take
    // for a stored salt.
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "salt.bin"));
}

} // namespace

namespace {

TEST(PseudoRandomTest, DrawsStayInTheirRangesAndCertainChancesAreCertain) {
    PseudoRandom& random = PseudoRandom::getInstance();
    // Chance is involved, so many draws are made to let a wrong bound show itself.
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_LT(random.next(3), 3);
        // The upper bound is exclusive: the possible results are -2, -1, 0 and 1.
        const int ranged = random.next(-2, 2);
        EXPECT_TRUE(ranged >= -2 && ranged < 2) << ranged;
        // An integer chance and a float chance have different scales: 999 is certain for the first
        // and 1.0 for the second.
        EXPECT_TRUE(random.happen(999));
        EXPECT_TRUE(random.happen(1.0f));
        EXPECT_FALSE(random.happen(0.0f));
        EXPECT_FALSE(random.happen(-1));
    }
    EXPECT_EQ(random.generateRandom(14).size(), 14u);
}

} // namespace
