/*
 * Builds the record of a match from hooks called during play and hands a finished copy to the
 * worker. MatchBegin opens the list, RoundBegin and TouchEnd append to it in order of play, and
 * the player relies on that order to find a round's touches. A touch is collected in `begin`,
 * `move` and `ptMove` and enters the record when it closes. MatchEnd copies the record on the main
 * thread; the worker serializes and uploads the copy.
 */
#include "replay/watch_match_exporter.h"

#include "data/messages/kiln_protobuf.h"
#include "engine/host/host.h"
#include "engine/scene/time.h"
#include "framework/tasks/async_task.h"
#include "gameplay/match/player_info.h"
#include "gameplay/match/shoot_fps.h"

#include <fmt/core.h>

namespace QV::Record {
namespace {

/// 1 January 1970 in ticks of 100 ns since 1 January of year 1.
constexpr std::int64_t ticksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t ticksPerMillisecond = 10'000;

/// The low 16 bits, as the record keeps them.
std::int16_t low16(int value) {
    // Larger values wrap: 70000 is kept as 4464 and 40000 as -25536.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

} // namespace

std::string WatchMatchExporter::FileName(std::int64_t utcTicks, int levelId) {
    return fmt::format("{}#{}.so", utcTicks, levelId);
}

bool WatchMatchExporter::isTouchOpen() const {
    return curStatus == TouchStatus::TouchBegin || curStatus == TouchStatus::TouchMove;
}

float WatchMatchExporter::matchTime() const {
    return engine::time::fixedTime() - tMatchBegin;
}

void WatchMatchExporter::MatchBegin(const PlayerInfo& playerInfo, int seed) {
    tMatchBegin = engine::time::fixedTime();
    mStatus = MatchStatus::Match_Start_Record;
    move.Clear();
    OneMatch = ProMatch();
    OneMatch.s = seed;
    // The old place would point into the list just replaced; without one, RoundEnd does nothing
    // until the next RoundBegin.
    sample_round.reset();

    ProMatchBegin equipment;
    equipment.aid = playerInfo.arm_id;
    equipment.bid = playerInfo.bow_id;
    equipment.cid = playerInfo.crosshair_id;
    equipment.arid = playerInfo.arrow_id;
    equipment.fid = playerInfo.choosenFieldID;
    sample_match = equipment;
    OneMatch.rec.emplace_back(equipment);
}

void WatchMatchExporter::RoundBegin(int roundindex, engine::Vec2 wind) {
    curStatus = TouchStatus::None;
    ProRoundBegin round;
    round.r = low16(roundindex);
    round.w = Vec3Extend::toProVec2(wind);
    // The size before the append is the round's index: 1 for the first round, after the match's
    // own record, and 4 for the next if two touches lie between. An index stays right while the
    // list grows.
    sample_round = OneMatch.rec.size();
    OneMatch.rec.emplace_back(round);
}

void WatchMatchExporter::RoundEnd(int score) {
    if (sample_round)
        std::get<ProRoundBegin>(OneMatch.rec[*sample_round]).s = low16(score);
}

void WatchMatchExporter::TouchBegin(engine::Vec2 position, bool touchUI) {
    if (curStatus != TouchStatus::None && curStatus != TouchStatus::TouchEnd)
        return;
    curStatus = TouchStatus::TouchBegin;
    move.Clear();
    begin.sample(matchTime(), position);
    begin.TouchUI = touchUI;
    ptMove = ProTMove();
    ptMove.t = matchTime();
}

void WatchMatchExporter::ScreenMove(engine::Vec2 position) {
    if (isTouchOpen())
        move.sample(matchTime(), position);
}

void WatchMatchExporter::TouchMove(ProVec2 r, ProVec2 pr) {
    if (!isTouchOpen())
        return;
    curStatus = TouchStatus::TouchMove;
    move.sample2(r, pr);
}

void WatchMatchExporter::TouchEnd(engine::Vec2 position) {
    if (!isTouchOpen())
        return;
    curStatus = TouchStatus::TouchEnd;
    end.sample(matchTime(), position);

    ProTouch touch;
    touch.begin = begin.toProto();
    touch.end = end.toProto();
    touch.move = move.toProto();
    OneMatch.rec.emplace_back(std::move(touch));

    // The track goes to its own list, one entry per closed touch, with the time the finger came
    // down; the player draws it on a cursor separate from the aim's.
    ptMove.m = move.ScreenMove();
    OneMatch.trec.push_back(std::move(ptMove));
    ptMove = ProTMove();
}

void WatchMatchExporter::BtnRecord(ProBtnEnum button) {
    ProBtnRec record;
    record.t = matchTime();
    record.b = button;
    OneMatch.brec.push_back(record);
}

void WatchMatchExporter::MatchEnd() {
    if (!sample_match || mStatus == MatchStatus::Match_Flush_Record)
        return;
    // Set before queueing, so a second MatchEnd stops at the test above until MatchBegin resets
    // it.
    mStatus = MatchStatus::Match_Flush_Record;
    // Offered until the worker takes it, so that a match that ends while the profile is being saved still
    // has its report.
    AsyncTask::Instance().RunWhenFree([flush = takeFlush()] { send(flush); });
}

// Dereferences sample_match, which MatchEnd has checked. The frame rate goes into the copy, so
// OneMatch stays as recorded.
WatchMatchExporter::Flush WatchMatchExporter::takeFlush() const {
    // The name's moment is taken here: the clock is the main thread's.
    Flush flush{OneMatch, UploadToServer::MatchResult::ofProfile(), sample_match->fid,
                ticksAtUnixEpoch + engine::host().utcMilliseconds() * ticksPerMillisecond};
    // The match's rate is fixed as it ends, before the next match can start counting.
    flush.match.fr = ShootFps::Instance().End();
    return flush;
}

void WatchMatchExporter::send(const Flush& flush) {
    const std::string bytes = KilnProtobuf::serialize(flush.match);
    UploadToServer::upload(bytes, flush.match.fr, FileName(flush.utcTicks, flush.levelId), flush.result);
}

} // namespace QV::Record
