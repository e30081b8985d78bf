/*
 * Drives the match recorder by hand through the hooks that a running match would call, and reads
 * the record it builds up. A match begin opens the record, rounds and finished touches are
 * appended to one ordered list, and screen tracks and buttons go to lists of their own. Times
 * count from the match begin in physics time, so the tests run frames wherever a time should
 * differ from zero. The recorder is one shared instance, which the fixture resets by beginning a
 * match.
 */
#include "replay/watch_match_exporter.h"

#include "engine/scene/time.h"
#include "gameplay/match/player_info.h"
#include "support/stage.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RecorderTest : public support::Stage {
protected:
    RecorderTest() {
        player.arm_id = 1;
        player.bow_id = 101;
        player.crosshair_id = 201;
        player.arrow_id = 301;
        player.choosenFieldID = 12;
        runFrames(30); // so that a match that begins now does not begin at 0
        recorder.MatchBegin(player, 77);
        // Read with no frame in between, so it is the same physics time that the recorder saw at
        // MatchBegin.
        begunAt = engine::time::fixedTime();
    }

    /// Seconds of physics time since the match began.
    float sinceBegin() const { return engine::time::fixedTime() - begunAt; }

    // Fails loudly on a wrong layout: at() throws for an index past the end, and std::get throws
    // when the entry is of another kind.
    template <class Kind>
    const Kind& rec(std::size_t i) const {
        return std::get<Kind>(recorder.Record().rec.at(i));
    }

    PlayerInfo player;
    WatchMatchExporter& recorder = WatchMatchExporter::getInstance();
    float begunAt = 0;
};

TEST_F(RecorderTest, AMatchWithoutTouchesHoldsItsEquipmentItsRoundsAndItsButtons) {
    recorder.RoundBegin(0, {0.5f, -0.25f});
    // The match flow gives the number of hits first, and then the round's score.
    recorder.RoundEnd(2);
    recorder.RoundEnd(150);
    runFrames(6);
    recorder.BtnRecord(ProBtnEnum::BTN_HAND);
    recorder.RoundBegin(40000, {});

    const ProMatch& match = recorder.Record();
    EXPECT_EQ(match.s, 77);
    // The match begin is entry 0 and the two rounds follow. RoundEnd adds no entry; it writes into
    // the latest round, where the 150 replaces the 2.
    ASSERT_EQ(match.rec.size(), 3u);
    const auto& equipment = rec<ProMatchBegin>(0);
    EXPECT_EQ(
        std::tie(equipment.aid, equipment.bid, equipment.cid, equipment.arid, equipment.fid),
        std::tie(player.arm_id, player.bow_id, player.crosshair_id, player.arrow_id, player.choosenFieldID));
    EXPECT_EQ(rec<ProRoundBegin>(1).r, 0);
    EXPECT_EQ(rec<ProRoundBegin>(1).w, (ProVec2{0.5f, -0.25f}));
    EXPECT_EQ(rec<ProRoundBegin>(1).s, 150);
    // 40000 does not fit into 16 signed bits and wraps: 40000 - 65536 = -25536.
    EXPECT_EQ(rec<ProRoundBegin>(2).r, -25536) << "the low 16 bits of 40000";
    EXPECT_EQ(rec<ProRoundBegin>(2).s, 0);
    EXPECT_THAT(match.trec, IsEmpty());
    ASSERT_EQ(match.brec.size(), 1u);
    EXPECT_EQ(match.brec[0].b, ProBtnEnum::BTN_HAND);
    // Six frames come to about 0.1 s. Physics time moves in steps of its own and not with the
    // frames, hence the tolerance.
    EXPECT_NEAR(match.brec[0].t, 0.1f, 0.021f);
}

TEST_F(RecorderTest, ATouchKeepsItsBeginItsAimAtEachStepItsTrackAndItsEnd) {
    recorder.RoundBegin(0, {});
    runFrames(3);
    recorder.TouchBegin({0.5f, 0.4f}, true);
    // No frame runs between the touch and this reading, which is why the times below can be
    // compared for equality.
    const float begunTouch = sinceBegin();
    recorder.ScreenMove({0.5f, 0.45f});
    // The two arguments part ways: the first is kept in v1 and the second in v2, so equal indexes
    // belong to the same step. ScreenMove feeds the separate track in trec.
    recorder.TouchMove({1, 2}, {3, 4});
    recorder.ScreenMove({0.55f, 0.5f});
    recorder.TouchMove({5, 6}, {7, 8});
    EXPECT_EQ(recorder.touchStatus(), TouchStatus::TouchMove);
    runFrames(3);
    recorder.TouchEnd({0.6f, 0.5f});

    ASSERT_EQ(recorder.Record().rec.size(), 3u);
    const auto& touch = rec<ProTouch>(2);
    // Without this check the next comparison could pass with both times stuck at zero.
    EXPECT_GT(begunTouch, 0);
    EXPECT_EQ(touch.begin.t, begunTouch);
    EXPECT_EQ(touch.begin.pos, (ProVec2{0.5f, 0.4f}));
    EXPECT_TRUE(touch.begin.ti);
    EXPECT_NEAR(touch.end.t - touch.begin.t, 0.05f, 0.021f);
    EXPECT_EQ(touch.end.pos, (ProVec2{0.6f, 0.5f}));
    EXPECT_EQ(touch.move.frameInv, QV::Record::TouchMove_Exporter::FrameInverval);
    EXPECT_THAT(touch.move.v1, ElementsAre(ProVec2{1, 2}, ProVec2{5, 6}));
    EXPECT_THAT(touch.move.v2, ElementsAre(ProVec2{3, 4}, ProVec2{7, 8}));
    ASSERT_EQ(recorder.Record().trec.size(), 1u);
    EXPECT_EQ(recorder.Record().trec[0].t, begunTouch);
    EXPECT_THAT(recorder.Record().trec[0].m, ElementsAre(ProVec2{0.5f, 0.45f}, ProVec2{0.55f, 0.5f}));

    // A tap: nothing was aimed, and nothing of the last touch is left over.
    recorder.TouchBegin({0.1f, 0.1f}, false);
    recorder.TouchEnd({0.1f, 0.1f});
    const auto& tap = rec<ProTouch>(3);
    EXPECT_FALSE(tap.begin.ti);
    EXPECT_EQ(tap.move.frameInv, 10);
    EXPECT_THAT(tap.move.v1, IsEmpty());
    EXPECT_THAT(tap.move.v2, IsEmpty());
    EXPECT_THAT(recorder.Record().trec.at(1).m, IsEmpty());
}

TEST_F(RecorderTest, HooksOutOfTurnAreIgnoredAndATouchLeftOpenGoesOnUntilItEndsOrTheRoundDoes) {
    recorder.RoundBegin(0, {});
    recorder.ScreenMove({0.1f, 0.1f});
    recorder.TouchMove({1, 1}, {1, 1});
    recorder.TouchEnd({0.1f, 0.1f});
    // The two entries are the match begin and the round; the stray hooks have added nothing.
    EXPECT_EQ(recorder.Record().rec.size(), 2u) << "no touch was open";
    EXPECT_EQ(recorder.touchStatus(), TouchStatus::None);

    // A touch lifted on a control is not ended: the next touch's begin is ignored, its drag is not.
    recorder.TouchBegin({0.2f, 0.2f}, false);
    recorder.TouchMove({1, 1}, {1, 1});
    recorder.BtnRecord(ProBtnEnum::BTN_CANCEL);
    recorder.TouchBegin({0.7f, 0.7f}, true);
    recorder.ScreenMove({0.75f, 0.7f});
    recorder.TouchMove({2, 2}, {2, 2});
    recorder.TouchEnd({0.8f, 0.7f});
    const auto& joined = rec<ProTouch>(2);
    EXPECT_EQ(joined.begin.pos, (ProVec2{0.2f, 0.2f}));
    EXPECT_FALSE(joined.begin.ti);
    EXPECT_EQ(joined.end.pos, (ProVec2{0.8f, 0.7f}));
    // Both drags end up in one touch, although a second begin came between them.
    EXPECT_THAT(joined.move.v1, ElementsAre(ProVec2{1, 1}, ProVec2{2, 2}));
    EXPECT_THAT(recorder.Record().trec.at(0).m, ElementsAre(ProVec2{0.75f, 0.7f}));
    EXPECT_EQ(recorder.Record().brec.size(), 1u) << "buttons whatever the touch";

    // One left open when the next round begins is dropped.
    recorder.TouchBegin({0.3f, 0.3f}, false);
    recorder.RoundBegin(1, {});
    recorder.TouchEnd({0.3f, 0.3f});
    // Match begin, first round, joined touch, second round. A touch enters the list when it ends,
    // so the dropped one leaves no gap, and its screen track is not kept either.
    ASSERT_EQ(recorder.Record().rec.size(), 4u);
    EXPECT_EQ(rec<ProRoundBegin>(3).r, 1);
    EXPECT_EQ(recorder.Record().trec.size(), 1u);
}

TEST_F(RecorderTest, ANewMatchStartsAFreshRecordAndTime) {
    recorder.RoundBegin(0, {});
    recorder.TouchBegin({0.2f, 0.2f}, false);
    recorder.TouchEnd({0.2f, 0.2f});
    recorder.BtnRecord(ProBtnEnum::BTN_PAUSE);
    recorder.RoundEnd(9);
    // Lets time pass, so that a clock still running from the first match would show in the
    // button's time below.
    runFrames(10);
    player.choosenFieldID = 13;
    recorder.MatchBegin(player, 78);
    recorder.BtnRecord(ProBtnEnum::BTN_JUMPATTEND);
    recorder.RoundEnd(5); // before the first round: there is none to score

    const ProMatch& match = recorder.Record();
    EXPECT_EQ(match.s, 78);
    ASSERT_EQ(match.rec.size(), 1u);
    EXPECT_EQ(rec<ProMatchBegin>(0).fid, 13);
    EXPECT_THAT(match.trec, IsEmpty());
    ASSERT_EQ(match.brec.size(), 1u);
    // Exactly zero, because the button comes in the same frame as the new match begin.
    EXPECT_EQ(match.brec[0].t, 0);
}

TEST(RecordFileNameTest, IsTheTicksAHashTheLevelAndSo) {
    EXPECT_EQ(WatchMatchExporter::FileName(638'396'640'000'000'000, 12), "638396640000000000#12.so");
    // A negative level is written with its sign, and the ticks are not padded.
    EXPECT_EQ(WatchMatchExporter::FileName(5, -1), "5#-1.so");
}

} // namespace
