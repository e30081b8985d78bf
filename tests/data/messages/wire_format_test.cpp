/*
 * Pins the byte form that KilnProtobuf reads and writes, with messages spelled as hex so that each
 * tag can be followed by eye. The helpers turn values into hex, hex into values and exceptions
 * into texts, which lets most rules stand as tables of cases. The tests go from worked bytes over
 * the rules of omission and a whole match there and back to the merging of repeated fields, and
 * end with the errors for unreadable bytes and unwritable values.
 */
#include "data/messages/bundle_manifest.h"
#include "data/messages/hex.h"
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "data/tables/pro_challenge_data_ex.h"

#include <gmock/gmock.h>

#include <functional>
#include <limits>

namespace {

using testing::HasSubstr;

template <class T>
std::string written(const T& value) {
    return hex(KilnProtobuf::serializeProtoObject(value));
}

template <class T>
T readHex(std::string_view digits) {
    return KilnProtobuf::deserializeProtoObj<T>(unhex(digits));
}

/// The text of what the call throws, or "" when it throws nothing.
std::string failureOf(const std::function<void()>& call) {
    // Only exceptions derived from std::exception are turned into text. A call that does not throw
    // gives "", which contains none of the expected messages, so a missing error fails its case.
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

ProRoundBegin roundOne() {
    ProRoundBegin round;
    round.r = 1;
    round.w = {0.5f, 0};
    return round;
}

TEST(WireFormatTest, RecordsHaveTheirWorkedBytes) {
    // 5a is field 11 with a length, here 9 bytes: 10 01 is the round index, and 1a 05 opens the
    // vector, whose 0d 00 00 00 3f is 0.5 while its second component of 0 is left out. The kind,
    // 08 03, follows the body.
    EXPECT_EQ(written(roundOne()), "5a 09 10 01 1a 05 0d 00 00 00 3f 08 03");

    ProMatch match;
    match.rec = {roundOne()};
    // The list entry is the record above behind its own tag and length, 0d for 13 bytes.
    EXPECT_EQ(written(match), "12 0d 5a 09 10 01 1a 05 0d 00 00 00 3f 08 03");

    ProTouch touch;
    // Nested value messages are written even when all they hold is 0, hence the 12 00 and 1a 00.
    // No kind follows the body, unlike the round's.
    EXPECT_EQ(written(touch), "62 0a 0a 02 12 00 12 02 12 00 1a 00");
    // The move grows from 1a 00 to 1a 02 08 0a, and the outer length with it from 10 to 12.
    touch.move.frameInv = 10;
    EXPECT_EQ(written(touch), "62 0c 0a 02 12 00 12 02 12 00 1a 02 08 0a");
}

TEST(WireFormatTest, EachKindOfMemberIsLeftOutOnlyByItsOwnRule) {
    ProSoundCfg emptyName;
    emptyName.name = "";
    ProSoundCfg notANumber;
    // NaN differs from 0 and is therefore written, while -0 compares equal to 0 and is left out.
    notANumber.vol = std::numeric_limits<float>::quiet_NaN();
    ProSoundCfg negativeZero;
    negativeZero.vol = -0.0f;
    ProSoundCfg negative;
    // A negative integer is widened to 64 bits, which takes ten bytes as a varint.
    negative.ID = -1;
    ProChallengeData unsetConstraint;
    // The constraint stays at 0, a value without a name. It is left out instead of failing, and
    // only the reward type appears, as 48 01.
    unsetConstraint.RewardType = Enum_RewardType::GiftBox;
    ProItemEffect durations;
    durations.EffectDuration = Enum_EffectDuration::Play;
    ProTouchBegin onTheInterface;
    onTheInterface.ti = true;
    ProRoundBegin negativeRound;
    // Ten bytes of varint and its tag, then 1a 00 for the zero vector, make the length of 13, 0d.
    negativeRound.r = -1;
    ProBtnRec shop;
    shop.b = ProBtnEnum::BTN_SHOP;
    ProSoundFamily sounds;
    sounds.F.resize(2);
    // The second row stays all zeros and still keeps its place in the list, as 0a 00.
    sounds.F[0].ID = 1;
    ProAB_Item bundle;
    bundle.name = "a";
    ProManifestFamily manifest;
    manifest.F = {bundle};

    struct Case {
        std::string what, bytes, expected;
    };
    // The bytes are made while this array is built, so a value that cannot be written ends the
    // whole test and not just its case.
    const Case cases[] = {
        {"a row of zeros and absent texts", written(ProTargetDataCfg()), ""},
        {"an empty text", written(emptyName), "12 00"},
        {"a float that is not a number", written(notANumber), "1d 00 00 c0 7f"},
        {"a float of -0", written(negativeZero), ""},
        {"a negative integer", written(negative), "08 ff ff ff ff ff ff ff ff ff 01"},
        {"an enumeration member of 0 that has no name", written(unsetConstraint), "48 01"},
        {"an enumeration member of 0 that has a name", written(ProItemEffect()), ""},
        {"an enumeration member", written(durations), "30 01"},
        {"a value message of zeros, and a true flag", written(onTheInterface), "12 00 18 01"},
        {"a negative 16-bit integer", written(negativeRound),
         "5a 0d 10 ff ff ff ff ff ff ff ff ff 01 1a 00 08 03"},
        {"an unsigned 16-bit integer", written(ProVec2_Half{65535, 0}), "08 ff ff 03"},
        {"a button record, bare and without its kind", written(shop), "18 04"},
        {"an enumeration of 0 on its own", written(Enum_RewardType::None), "08 00"},
        {"the kind of a bare row", written(ProConfig(OP::SoundData)), "08 0e"},
        {"a family, without its own kind", written(sounds), "0a 02 08 01 0a 00"},
        {"a manifest", written(manifest), "0a 03 0a 01 61"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.bytes, test.expected) << test.what;
}

TEST(WireFormatTest, AMatchReadsBackAsItWasWritten) {
    ProMatchBegin begin;
    begin.aid = 1;
    begin.bid = 2;
    begin.cid = 3;
    begin.arid = 4;
    begin.fid = 105;
    ProTouch touch;
    touch.begin = {1.25f, {0.5f, 0.25f}, true};
    touch.end = {2.5f, {0.75f, 0}};
    touch.move.frameInv = 10;
    touch.move.v1 = {{1, 2}, {3, 4}};
    touch.move.v2 = {{-1, -2}, {-3, -4}};
    ProTMove track;
    track.t = 1.25f;
    // 0.3 has no exact binary form, but a float travels as its own four bytes, so exact comparison
    // holds after reading.
    track.m = {{0.5f, 0.25f}, {0.5f, 0.3f}};
    ProBtnRec pause;
    pause.t = 3;
    pause.b = ProBtnEnum::BTN_PAUSE;
    ProMatch match;
    // Three types of record share one list, and their order must survive.
    match.rec = {begin, roundOne(), touch};
    match.trec = {track};
    match.brec = {pause};
    match.fr = 58;
    match.s = -12345;

    const std::string bytes = KilnProtobuf::serialize(match);
    const std::optional<ProMatch> read = KilnProtobuf::deserialize(bytes);
    ASSERT_TRUE(read);
    // Writing the copy again covers the members not checked one by one below: one that was lost in
    // reading would be missing from these bytes.
    EXPECT_EQ(KilnProtobuf::serialize(*read), bytes);
    ASSERT_EQ(read->rec.size(), 3u);
    EXPECT_EQ(std::get<ProMatchBegin>(read->rec[0]).fid, 105);
    EXPECT_EQ(std::get<ProRoundBegin>(read->rec[1]).Op, Operator::OP_Round);
    EXPECT_EQ(std::get<ProTouch>(read->rec[2]).move.v2[1], (ProVec2{-3, -4}));
    EXPECT_EQ(read->trec.at(0).m.at(1), (ProVec2{0.5f, 0.3f}));
    EXPECT_EQ(read->brec.at(0).b, ProBtnEnum::BTN_PAUSE);
    EXPECT_EQ(read->brec.at(0).Op, Operator::OP_BTN);
    EXPECT_EQ(read->fr, 58);
    EXPECT_EQ(read->s, -12345);
}

TEST(WireFormatTest, AMessageWithoutFieldsHasItsConstructorsValues) {
    const auto bows = readHex<ProBowFamilly>("0a 00 0a 02 08 07");
    ASSERT_EQ(bows.F.size(), 2u);
    // The kind of a row is not among these bytes, so it can only come from the constructor. The
    // first row has a length of 0 and is an element all the same.
    EXPECT_EQ(bows.F[0].op, OP::BowCfg);
    EXPECT_EQ(bows.F[0].ID, 0);
    EXPECT_EQ(bows.F[1].ID, 7);

    // The envelope holds an empty body and no kind, so the field number of the body alone decides
    // which record is made.
    EXPECT_EQ(opOf(readHex<ProEnvelope>("5a 00")), Operator::OP_Round);
    EXPECT_EQ(opOf(readHex<ProEnvelope>("62 00")), Operator::OP_TOUCH);
    // An absent constraint stays at the nameless 0, although a 0 that is present on the wire is an
    // error.
    EXPECT_EQ(readHex<ProChallengeData>("08 01").ConstraintType, Enum_ConstraintType{});
}

TEST(WireFormatTest, ReadingKeepsTheLastScalarMergesValuesAndAppendsListRuns) {
    // Field 2 of a family is unknown, and splits the list into two runs.
    const auto sounds = readHex<ProSoundFamily>("0a 04 08 01 08 02 10 05 0a 02 08 03");
    // The first row holds its ID twice, 1 and then 2, and the later one counts. The row after the
    // unknown field joins the list instead of starting it anew.
    ASSERT_EQ(sounds.F.size(), 2u);
    EXPECT_EQ(sounds.F[0].ID, 2);
    EXPECT_EQ(sounds.F[1].ID, 3);

    // The first copy of the position holds only x = 1 and the second only y = 2. A reader that
    // replaced the message would lose the 1.
    const auto begin = readHex<ProTouchBegin>("12 05 0d 00 00 80 3f 12 05 15 00 00 00 40");
    EXPECT_EQ(begin.pos, (ProVec2{1, 2}));

    // The two lists are interleaved on the wire, and each entry still goes to the list of its own
    // field number.
    const auto moves = readHex<ProTouchMove>("12 00 1a 00 12 05 0d 00 00 80 3f");
    EXPECT_EQ(moves.v1.size(), 2u);
    EXPECT_EQ(moves.v2.size(), 1u);
}

TEST(WireFormatTest, UnknownFieldsOfEveryWireTypeAreSkipped) {
    // The ID at the end is read as 7 only if each skip stops at exactly the right byte. The
    // literals join without a blank, as in "0751", so unhex must accept pairs that are not set
    // apart.
    const auto sound = readHex<ProSoundCfg>("48 07"                      // field 9, varint
                                            "51 01 02 03 04 05 06 07 08" // field 10, 64-bit
                                            "5a 01 ff"                   // field 11, length-delimited
                                            "63 08 01 64"                // field 12, a group
                                            "6d 01 02 03 04"             // field 13, 32-bit
                                            "08 07");
    EXPECT_EQ(sound.ID, 7);
}

TEST(WireFormatTest, AnEmptyTextReadsBackAsPresent) {
    EXPECT_EQ(written(readHex<ProSoundCfg>("12 00")), "12 00");
    // A text that was absent must not come back as an empty one, which would add 12 00.
    EXPECT_EQ(written(readHex<ProSoundCfg>("08 01")), "08 01");
}

TEST(WireFormatTest, BadBytesFailWithAReason) {
    struct Case {
        std::string what;
        std::function<void()> read;
        std::string failure;
    };
    // Each read is wrapped in a lambda so that it throws inside failureOf and not while the array
    // is built. The numbers lie just past their limits: 80 80 02 is 2 * 16384 = 32768, one more
    // than a signed 16-bit integer holds, and 80 80 04 is 65536. In the row inside its family, a
    // tag for 32 bits has a single byte behind it, and that shortage is reported, not the wire
    // type.
    const Case cases[] = {
        {"a constraint of 0 on the wire", [] { readHex<ProChallengeData>("18 00"); },
         "No QV.Protobuf.Enum_ConstraintType enum is mapped to the wire-value 0"},
        {"an effect beyond the last", [] { readHex<ProItemEffect>("10 0a"); },
         "No QV.Protobuf.Enum_EffectType enum is mapped to the wire-value 10"},
        {"a negative effect", [] { readHex<ProItemEffect>("10 ff ff ff ff ff ff ff ff ff 01"); },
         "No QV.Protobuf.Enum_EffectType enum is mapped to the wire-value -1"},
        {"a kind of record beyond the last", [] { readHex<ProEnvelope>("08 04"); },
         "No QV.Protobuf.Operator enum is mapped to the wire-value 4"},
        {"a round index of 32768", [] { readHex<ProEnvelope>("5a 04 10 80 80 02"); }, "32768"},
        {"a 16-bit unsigned value of 65536", [] { readHex<ProVec2_Half>("08 80 80 04"); }, "65536"},
        {"a flag of 2", [] { readHex<ProTouchBegin>("18 02"); }, "2"},
        {"a text cut short", [] { readHex<ProSoundCfg>("12 05 61"); }, "cut short"},
        {"a tag cut short", [] { readHex<ProSoundCfg>("08 01 80"); }, "cut short"},
        {"a row cut short inside its family", [] { readHex<ProSoundFamily>("0a 02 0d 00"); }, "cut short"},
        {"field number 0", [] { readHex<ProSoundCfg>("00 00"); }, "malformed"},
        {"a group's end without its start", [] { readHex<ProSoundCfg>("0c"); }, "malformed"},
        {"an integer as 32 bits", [] { readHex<ProSoundCfg>("0d 01 00 00 00"); }, "wire type"},
        {"a text as a varint", [] { readHex<ProSoundCfg>("10 01"); }, "wire type"},
        {"a float as a varint", [] { readHex<ProSoundCfg>("18 01"); }, "wire type"},
    };
    for (const Case& test : cases)
        EXPECT_THAT(failureOf(test.read), HasSubstr(test.failure)) << test.what;
}

TEST(WireFormatTest, WhatHasNoWireFormFailsTheWholeWrite) {
    ProChallengeData level;
    level.ID = 1;
    // The casts make values that no member has, since the named ones would be accepted.
    level.ConstraintType = static_cast<Enum_ConstraintType>(4);
    QV::Data::ProChallengeDataEx recorded;
    ProABManifest manifest;
    manifest.Op = static_cast<ABOperator>(1);
    ProMatch match;
    match.brec.resize(1);
    // The faulty button sits in a nested list entry, and its error must still come out of the
    // outermost call.
    match.brec[0].b = static_cast<ProBtnEnum>(5);

    struct Case {
        std::string what;
        std::function<void()> write;
        std::string failure;
    };
    // In the last three cases the values are defaults: the type alone is refused.
    const Case cases[] = {
        {"a constraint beyond the last", [&] { written(level); },
         "No wire-value is mapped to the enum QV.Protobuf.Enum_ConstraintType.4 at position 3"},
        {"a kind of record on its own", [] { written(static_cast<Operator>(4)); },
         "No wire-value is mapped to the enum QV.Protobuf.Operator.4 at position 1"},
        {"a manifest, whose only kind is 0", [&] { written(manifest); },
         "No wire-value is mapped to the enum QV.Protobuf.ABOperator.1"},
        {"a button beyond the last, deep in a match", [&] { KilnProtobuf::serialize(match); },
         "No wire-value is mapped to the enum QV.Protobuf.ProBtnEnum.5"},
        {"a level with a recording", [&] { written(recorded); },
         "Unexpected sub-type: QV.Data.ProChallengeDataEx"},
        {"an arm, which is built in code", [] { written(ProArmCfg()); },
         "Unexpected sub-type: QV.Protobuf.ProArmCfg"},
        {"a vector of three", [] { written(ProVec3()); }, "Unexpected sub-type: QV.Protobuf.ProVec3"},
    };
    for (const Case& test : cases)
        EXPECT_THAT(failureOf(test.write), HasSubstr(test.failure)) << test.what;
}

} // namespace
