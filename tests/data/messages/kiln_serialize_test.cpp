/*
 * Pins down the wire format of the messages byte by byte, and what reading does with partial,
 * unknown or damaged input. Numbered keys choose the form a message is written in, while
 * KilnProtobuf offers typed calls and whole-match calls on top. Expected bytes are given in
 * hexadecimal, so a tag can be worked out by hand: field number times 8 plus wire type, which
 * makes 5a field 11 with a length. A failed read of a match is logged and gives nothing, but a
 * typed read of the wrong kind throws.
 */
#include "data/messages/bundle_manifest.h"
#include "data/messages/hex.h"
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "data/tables/pro_challenge_data_ex.h"
#include "support/log_watch.h"

#include <gmock/gmock.h>

#include <sstream>
#include <thread>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const KilnSerialize serializer;

TEST(KilnSerializeTest, EveryTypeWithAWireFormHasItsKeyAndNoOtherTypeHasOne) {
    struct Case {
        std::type_index type;
        int key;
    };
    // The record types share key 33 because they all travel in an envelope, and -1 marks a type
    // without a key. Lookup goes by the exact type: ProChallengeData has 23, ProChallengeDataEx
    // has none.
    const Case cases[] = {
        {typeid(ProTouch), 33},
        {typeid(ProTMove), 33},
        {typeid(ProRoundBegin), 33},
        {typeid(ProMatchBegin), 33},
        {typeid(ProRecord), 33},
        {typeid(ProEnvelope), 33},
        {typeid(ProFieldDataCfg), 4},
        {typeid(ProConfig), 5},
        {typeid(ProFieldDataFamliy), 6},
        {typeid(ProTargetDataFamily), 12},
        {typeid(ProSoundCfg), 17},
        {typeid(ProTarGroupFamily), 20},
        {typeid(ProChallengeData), 23},
        {typeid(ProItemEffFamilly), 32},
        {typeid(ProBtnRec), 34},
        {typeid(ProMatch), 35},
        {typeid(ProMatch_HalfPrecision), 37},
        {typeid(ProManifestFamily), 40},
        {typeid(OP), 41},
        {typeid(Enum_EffectDuration), 45},
        {typeid(ProTouchMove), 48},
        {typeid(Operator), 49},
        {typeid(ProVec2), 50},
        {typeid(ABOperator), 53},
        {typeid(ProArmCfg), -1},
        {typeid(ProArmCfgFamilly), -1},
        {typeid(ProVec3), -1},
        {typeid(QV::Data::ProChallengeDataEx), -1},
        {typeid(int), -1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(serializer.GetKeyImpl(test.type), test.key) << test.type.name();
}

TEST(KilnSerializeTest, TheFirstKeysWriteTheBareBodiesOfTheRecords) {
    ProRoundBegin round;
    round.r = 1;
    // Key 2 writes the bare body: 10 01 is field 2 with the value 1, and 1a 00 is field 3 with no
    // content. Key 33 below wraps the same four bytes as field 11 (5a 04) and puts the op, 08 03,
    // after them.
    EXPECT_EQ(hex(serializer.Serialize(2, round)), "10 01 1a 00");
    EXPECT_EQ(hex(serializer.Serialize(0, ProTouch())), "0a 02 12 00 12 02 12 00 1a 00");
    EXPECT_EQ(hex(serializer.Serialize(33, round)), "5a 04 10 01 1a 00 08 03");
    EXPECT_EQ(hex(serializer.Serialize(33, ProRecord())), "");

    const std::any body = serializer.Deserialize(2, {}, unhex("10 05"));
    EXPECT_EQ(std::any_cast<ProRoundBegin>(body).r, 5);
    EXPECT_EQ(std::any_cast<ProRoundBegin>(body).Op, Operator::OP_Round);
}

TEST(KilnSerializeTest, ReadingByKeyFillsTheMessageThatItIsGiven) {
    ProSoundCfg sound;
    sound.ID = 3;
    sound.vol = 0.5f;
    // 08 04 sets only field 1, so ID turns from 3 to 4 while vol keeps the 0.5 it was given.
    // Reading merges into the message and does not reset it.
    const std::any read = serializer.Deserialize(17, sound, unhex("08 04"));
    EXPECT_EQ(std::any_cast<ProSoundCfg>(read).ID, 4);
    EXPECT_EQ(std::any_cast<ProSoundCfg>(read).vol, 0.5f);
}

TEST(KilnSerializeTest, AnUnknownKeyWritesAndReadsNothing) {
    EXPECT_EQ(serializer.Serialize(54, ProSoundCfg()), "");
    // GetKeyImpl answers -1 for a type without a key. Passing that on gives an empty string and no
    // error, so the caller has to check the key.
    EXPECT_EQ(serializer.Serialize(-1, ProSoundCfg()), "");
    EXPECT_FALSE(serializer.Deserialize(54, {}, unhex("08 01")).has_value());
}

TEST(KilnSerializeTest, AnEnvelopeTakesTheKindOfItsBodyAndTheOpOfItsLastFieldOne) {
    // 62 is field 12, whose presence makes the record a ProTouch even when its body is empty.
    // Field 1 sets the op whether it stands before the body or after it.
    const auto early = KilnProtobuf::deserializeProtoObj<ProEnvelope>(unhex("08 02 62 00"));
    ASSERT_TRUE(std::holds_alternative<ProTouch>(early));
    EXPECT_EQ(opOf(early), Operator::OP_Match);

    const auto late = KilnProtobuf::deserializeProtoObj<ProEnvelope>(unhex("62 00 08 03"));
    ASSERT_TRUE(std::holds_alternative<ProTouch>(late));
    EXPECT_EQ(opOf(late), Operator::OP_Round);

    EXPECT_TRUE(
        std::holds_alternative<ProRecord>(KilnProtobuf::deserializeProtoObj<ProEnvelope>(unhex("08 01"))));
    EXPECT_EQ(KilnProtobuf::deserializeProtoObj<ProRecord>(unhex("5a 00")).Op, Operator::OP_Round);
    EXPECT_EQ(KilnProtobuf::deserializeProtoObj<ProTouch>(unhex("62 02 1a 00")).move.frameInv, 0);
    // 52 is field 10, which holds another kind of record than the touch asked for.
    EXPECT_THROW(KilnProtobuf::deserializeProtoObj<ProTouch>(unhex("52 00")), std::bad_any_cast);
}

TEST(KilnSerializeTest, AnEnvelopeWritesTheKindItHolds) {
    ProTMove track;
    track.t = 2;
    const ProEnvelope envelope = track;
    EXPECT_EQ(KilnProtobuf::serializeProtoObject(envelope), KilnProtobuf::serializeProtoObject(track));
    // 6a 05 is field 13 with five bytes. In it, 15 is field 2 as a 32-bit value, and 00 00 00 40
    // is the float 2 in little-endian order.
    EXPECT_EQ(hex(KilnProtobuf::serializeProtoObject(track)), "6a 05 15 00 00 00 40");
}

TEST(KilnSerializeTest, NoBytesGiveAFreshMessage) {
    EXPECT_EQ(KilnProtobuf::deserializeProtoObj<ProChallengeData>("").op, OP::ChallengeData);
    EXPECT_TRUE(KilnProtobuf::deserializeProtoObj<ProSoundFamily>("").F.empty());
}

TEST(KilnSerializeTest, AMatchWithoutRoundsHasOnlyItsBeginning) {
    ProMatchBegin begin;
    begin.fid = 3;
    ProMatch match;
    match.rec = {begin};
    match.s = 99;

    std::stringstream stream(KilnProtobuf::serialize(match));
    // Reading has to start from the beginning of the stream wherever its position was left, here
    // at the very end.
    stream.seekg(0, std::ios::end);
    const std::optional<ProMatch> read = KilnProtobuf::deserialize(&stream);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->rec.size(), 1u);
    EXPECT_EQ(std::get<ProMatchBegin>(read->rec[0]).fid, 3);
    EXPECT_TRUE(read->trec.empty());
    EXPECT_EQ(read->s, 99);
    EXPECT_FALSE(KilnProtobuf::deserialize(static_cast<std::istream*>(nullptr)));
}

TEST(KilnSerializeTest, AMatchThatCannotBeReadIsLoggedAndGivesNothing) {
    support::LogWatch log;
    // A track that is a touch.
    EXPECT_FALSE(KilnProtobuf::deserialize(unhex("1a 02 62 00")));
    // A track without a body.
    EXPECT_FALSE(KilnProtobuf::deserialize(unhex("1a 00")));
    // Field 2 announces five bytes but only one follows.
    EXPECT_FALSE(KilnProtobuf::deserialize(unhex("12 05 5a")));
    EXPECT_THAT(log.takeErrors(), ElementsAre(HasSubstr("another kind of record"),
                                              HasSubstr("another kind of record"), HasSubstr("cut short")));
}

TEST(KilnSerializeTest, AHalfPrecisionMatchKeepsItsTracksBare) {
    ProTMove_Half track;
    track.t = 7;
    track.m = {{1, 2}};
    ProMatch_HalfPrecision match;
    match.trec = {track};
    const std::string bytes = KilnProtobuf::serializeProtoObject(match);
    // Field 3 holds the track's eight bytes directly, without the field 13 wrapper of a full
    // track. Its time is the varint 10 07 here, not a float, and the point follows as 1a 04 08 01
    // 10 02.
    EXPECT_EQ(hex(bytes), "1a 08 10 07 1a 04 08 01 10 02");
    EXPECT_EQ(KilnProtobuf::deserializeProtoObj<ProMatch_HalfPrecision>(bytes).trec.at(0).m.at(0).y, 2);
}

TEST(KilnSerializeThreadTest, TwoThreadsReadAndWriteAtOnce) {
    ProRoundBegin round;
    round.r = 2;
    ProMatch match;
    match.rec = {ProMatchBegin(), round, ProTouch()};
    match.trec.resize(3);
    const std::string bytes = KilnProtobuf::serialize(match);

    // Both threads read the same constant bytes and share nothing they write, since each has its
    // own flag. The flags are read only after both joins, so they need no lock.
    auto roundTrips = [&](bool& same) {
        same = true;
        for (int time = 0; time < 200; ++time)
            same = same && KilnProtobuf::serialize(*KilnProtobuf::deserialize(bytes)) == bytes &&
                   KilnProtobuf::deserializeProtoObj<ProSoundFamily>(unhex("0a 02 08 01")).F.size() == 1;
    };
    bool firstSame = false;
    bool secondSame = false;
    std::thread first(roundTrips, std::ref(firstSame));
    std::thread second(roundTrips, std::ref(secondSame));
    first.join();
    second.join();
    EXPECT_TRUE(firstSame);
    EXPECT_TRUE(secondSame);
}

} // namespace
