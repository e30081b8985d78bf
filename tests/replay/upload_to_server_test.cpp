#include "replay/upload_to_server.h"

#include "data/data_core.h"
#include "data/messages/kiln_protobuf.h"
#include "framework/boot/booted_game.h"
#include "framework/compression/base64.h"
#include "framework/compression/packed_text.h"
#include "gameplay/match/player_info.h"
#include "replay/watch_match_exporter.h"
#include "sdk/standin.h"
#include "support/busy_worker.h"

namespace {

using Status = TamRecorder::LevelStatus;
using support::BusyWorker;
using testing::ElementsAre;
using testing::IsEmpty;

/// The serialized record that a packed text holds.
std::string unpack(const std::string& packed) {
    const std::string text = GZip::Decompress(packed);
    // The cut falls three characters behind the first ".so", so "1#12.so" goes entirely and the
    // Base64 stays. Base64 has no dot in its alphabet, so the search cannot hit the payload of a
    // text that has no name.
    const std::size_t name = text.find(".so");
    return Base64::Decode(name == std::string::npos ? text : text.substr(name + 3));
}

ProMatch someMatch() {
    ProMatch match;
    match.s = 77;
    match.fr = 58;
    ProMatchBegin begin;
    begin.fid = 12;
    match.rec.emplace_back(begin);
    ProBtnRec button;
    button.t = 1.5f;
    button.b = ProBtnEnum::BTN_PAUSE;
    match.brec.push_back(button);
    return match;
}

// A match without a phase is a quit with medal -1, which keeps it apart from a failure with medal
// 0.
TEST(LevelReportTest, ThePhaseGivesTheStatusAndTheMedal) {
    const struct {
        ShootPhase phase;
        Status status;
        int medal;
    } cases[] = {
        {ShootPhase::None, Status::LevelState_quit, -1},
        {ShootPhase::Fail, Status::LevelState_fail, 0},
        {ShootPhase::Copper, Status::LevelState_finish, 1},
        {ShootPhase::Silver, Status::LevelState_finish, 2},
        {ShootPhase::Gold, Status::LevelState_finish, 3},
    };
    for (const auto& [phase, status, medal] : cases) {
        const UploadToServer::MatchResult result{12, {.score = 250, .arrowed = 6, .phase = phase}};
        const UploadToServer::Report report = UploadToServer::makeReport(std::nullopt, 58, "1#12.so", result);
        EXPECT_EQ(report.level, 12);
        EXPECT_EQ(report.status, status) << static_cast<int>(phase);
        EXPECT_EQ(report.medal, medal) << static_cast<int>(phase);
        EXPECT_EQ(report.fps, 58);
        EXPECT_EQ(report.param.score, 250);
        EXPECT_EQ(report.plain_rec, "") << "no record, no text";
    }
}

TEST(LevelReportTest, ThePackedTextGivesBackTheRecordBehindItsName) {
    const std::string bytes = KilnProtobuf::serialize(someMatch());
    const std::string packed = UploadToServer::Pack(bytes, "638396640000000000#12.so");
    ASSERT_FALSE(packed.empty());
    EXPECT_TRUE(GZip::Decompress(packed).starts_with("638396640000000000#12.so"));
    EXPECT_EQ(unpack(packed), bytes);
    const std::optional<ProMatch> back = KilnProtobuf::deserialize(unpack(packed));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->s, 77);
    EXPECT_EQ(back->fr, 58);

    // Without a name the text is the record's Base64 alone.
    EXPECT_EQ(GZip::Decompress(UploadToServer::Pack(bytes, "")), Base64::Encode(bytes));
    EXPECT_FALSE(UploadToServer::Pack(std::string(), "1#1.so").empty()) << "an empty record is a record";
}

class MatchReportTest : public support::BootedGame {
protected:
    MatchReportTest() {
        boot();
        // The result is dropped on purpose: whatever the boot itself has sent is read here, so
        // that the tests compare the calls of their own match.
        sdk.calls();
        player.choosenFieldID = 12;
    }
    // The body runs before the members are destroyed, so a task still queued finishes while sdk
    // and player exist.
    ~MatchReportTest() override { AsyncTask::Instance().WaitUntilIdle(); }

    static QV::Data::PlayerProxy& profile() { return *RuntimeProxy<QV::Data::PlayerProxy>(); }
    static void enterLevel(int level) {
        profile().create(1, 101, 201, 301, level, Hand::RightHand, 7, GameMode::Play);
    }

    /// The level events that have reached the analytics.
    std::vector<std::string> reported() {
        // The worker has to finish before the frames run; the other way round, the frames could
        // pass before there is anything to hand on.
        AsyncTask::Instance().WaitUntilIdle();
        runFrames(2);
        return sdk.calls();
    }

    Standin sdk;
    PlayerInfo player;
    WatchMatchExporter& recorder = WatchMatchExporter::getInstance();
};

TEST_F(MatchReportTest, ThreadAMatchIsReportedOnceWithTheResultThatItEndedWith) {
    recorder.MatchEnd();
    EXPECT_THAT(reported(), IsEmpty()) << "no match has begun";

    enterLevel(12);
    recorder.MatchBegin(player, 77);
    // The result has to be in the profile before MatchEnd, which takes it from there: 250 and the
    // 3 for Gold come back in the event.
    profile().setShootParam({.score = 250, .arrowed = 6, .phase = ShootPhase::Gold});
    recorder.MatchEnd();
    // Neither a late button nor a second end may send another event; the list below holds exactly
    // one.
    recorder.BtnRecord(ProBtnEnum::BTN_PAUSE);
    recorder.MatchEnd();
    // The lobby uses the result up before the worker may have come to it.
    profile().setShootParam({});
    EXPECT_EQ(recorder.matchStatus(), QV::Record::MatchStatus::Match_Flush_Record);
    EXPECT_THAT(reported(), ElementsAre(R"(voLevelFinish(12,7,250,3,0,0,""))"));
}

TEST_F(MatchReportTest, ThreadAMatchAbandonedWhileTheWorkerIsBusyIsStillReportedAsAQuit) {
    enterLevel(12);
    recorder.MatchBegin(player, 77);
    {
        // For the length of this block the worker is occupied, so the report for level 12 has to
        // wait while level 13 and its Copper score are put in place.
        BusyWorker saving;
        recorder.MatchEnd();
        // The next match begins before the worker is free.
        player.choosenFieldID = 13;
        recorder.MatchBegin(player, 78);
        enterLevel(13);
        profile().setShootParam({.score = 90, .phase = ShootPhase::Copper});
    }
    // A report filled in at delivery would show level 13 and a score of 90. Level 12 ended without
    // a phase, hence the quit.
    EXPECT_THAT(reported(), ElementsAre(R"(voLevelQuit(12,0,0,""))"));
    EXPECT_EQ(recorder.matchStatus(), QV::Record::MatchStatus::Match_Start_Record);
}

} // namespace
