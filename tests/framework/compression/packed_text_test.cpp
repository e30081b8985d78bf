/*
 * Checks compressed data in its text form: Compress packs the bytes and gives them as Base64, and
 * Decompress undoes both steps. Base64 is tested by itself first, and GZip is compared with the
 * machine's gzip program in both directions, so that the format holds and not just the round trip.
 * On damaged input GZip gives what it could read, while the deflate readers throw.
 */
#include "framework/compression/base64.h"
#include "framework/compression/packed_text.h"

#include "support/machine_tools.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Base64, EncodesAndDecodesTheStandardAlphabet) {
    // One, two and three bytes give two, one and no padding signs. The last case brings in '+' and
    // '/', and states its length because the leading zero byte would otherwise end the string at
    // once.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\xfe?", 4), "AP/+Pw=="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), "foobar");
}

// In turn: a length that is no multiple of four, a foreign character, data after the padding, too
// much padding, and padding in front.
TEST(Base64, RefusesWhatIsNotBase64) {
    for (const char* damaged : {"Zm9", "Zm9*", "Zg=a", "Z===", "=Zg="})
        EXPECT_THROW(Base64::Decode(damaged), std::invalid_argument) << damaged;
}

TEST(GZip, PacksWhatTheGzipProgramReads) {
    const support::TempFolder folder;
    const std::string record = "1700000000#12.soCAESBggBEAEYAQ==" + std::string(5000, 'x');
    for (const std::string& text : {std::string(), record}) {
        // The empty text must also pack into a complete member, which gzip then accepts.
        const std::optional<std::string> packed = GZip::Compress(text);
        ASSERT_TRUE(packed);
        const auto file = folder.write("record.gz", Base64::Decode(*packed));
        EXPECT_EQ(runTool("gzip -dc " + quoted(file)), text);
        EXPECT_EQ(GZip::Decompress(*packed), text);
    }
}

TEST(GZip, ReadsWhatTheGzipProgramPacksAndJoinedMembers) {
    const support::TempFolder folder;
    const std::string text(10000, 'a');
    const auto file = folder.write("plain.txt", text);
    const std::string member = runTool("gzip -9 -c " + quoted(file));
    EXPECT_EQ(GZip::Decompress(Base64::Encode(member)), text);
    // The gzip format lets members follow one another, so the reader has to carry on after the
    // first trailer.
    EXPECT_EQ(GZip::Decompress(Base64::Encode(member + member)), text + text);
}

TEST(GZip, ReadsAsciiOnly) {
    // The two non-ASCII letters take two UTF-8 bytes each, and each of these bytes comes back as
    // its own '?', four in all. The literal is split because an 'e' right after \x9f would be read
    // as part of the escape.
    const std::optional<std::string> packed = GZip::Compress("Gr\xc3\xbc\xc3\x9f"
                                                             "e");
    ASSERT_TRUE(packed);
    EXPECT_EQ(GZip::Decompress(*packed), "Gr????e");
}

TEST(GZip, GivesWhatItReadBeforeAnError) {
    const std::string text(20000, 'q');
    const std::string member = Base64::Decode(*GZip::Compress(text));
    // The trailer's checksum no longer matches, which only shows after all the text was read.
    std::string badTrailer = member;
    // A gzip member ends in a four-byte checksum and a four-byte length, so the eighth byte from
    // the end is the checksum's first.
    badTrailer[badTrailer.size() - 8] ^= 0x55;
    EXPECT_EQ(GZip::Decompress(Base64::Encode(badTrailer)), text);
    // Cut short: what came out before the cut is kept.
    EXPECT_EQ(GZip::Decompress(Base64::Encode(member.substr(0, member.size() - 8))), text);
    EXPECT_EQ(GZip::Decompress(Base64::Encode("not gzip at all")), "");
    EXPECT_EQ(GZip::Decompress("***"), "");
}

TEST(DeflateEx, PacksARawStreamThatBothReadersRead) {
    const std::string text = "Grüße, " + std::string(3000, 'z') + " \xe2\x9c\x93";
    const std::optional<std::string> packed = DeflateEx::Compress(text);
    ASSERT_TRUE(packed);
    const std::string bytes = Base64::Decode(*packed);
    // No zlib header: a zlib stream would start with 0x78.
    EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0x78);
    EXPECT_EQ(DeflateEx::Decompress(*packed), text);
    EXPECT_EQ(Deflate::Decompress(*packed), text);
    EXPECT_EQ(DeflateEx::Decompress(*DeflateEx::Compress("")), "");
}

TEST(DeflateEx, ThrowsForADamagedOrShortStream) {
    const std::string bytes = Base64::Decode(*DeflateEx::Compress(std::string(5000, 'k') + "end"));
    EXPECT_THROW(DeflateEx::Decompress(Base64::Encode(bytes.substr(0, bytes.size() / 2))),
                 std::runtime_error);
    // The low three bits of 0xff announce a last block of type 3, which deflate reserves.
    EXPECT_THROW(Deflate::Decompress(Base64::Encode("\xff\xff\xff\xff")), std::runtime_error);
    // The text fails as Base64 before any inflating, hence the other exception type.
    EXPECT_THROW(DeflateEx::Decompress("@@@@"), std::invalid_argument);
}

} // namespace
