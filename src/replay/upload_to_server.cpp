/*
 * Turns a finished match into a level event: the match's result and the packed record become one
 * report, which is built on the calling thread and handed to the main thread to be stored and
 * sent. ofProfile has to run on the main thread beforehand, since upload takes the result as
 * given.
 */
#include "replay/upload_to_server.h"

#include "data/data_core.h"
#include "framework/boot/core.h"
#include "framework/compression/base64.h"
#include "framework/compression/packed_text.h"
#include "framework/tasks/lumo_async_task.h"

namespace {

using Status = TamRecorder::LevelStatus;

/// A match that did not end in a medal or a failure was abandoned.
Status statusOf(ShootPhase phase) {
    switch (phase) {
    case ShootPhase::Fail: return Status::LevelState_fail;
    case ShootPhase::Copper:
    case ShootPhase::Silver:
    case ShootPhase::Gold: return Status::LevelState_finish;
    default: return Status::LevelState_quit;
    }
}

} // namespace

UploadToServer::MatchResult UploadToServer::MatchResult::ofProfile() {
    const QV::Data::PlayerProxy* player = RuntimeProxy<QV::Data::PlayerProxy>();
    if (!player)
        return {};
    return {player->param().choosenFieldID, player->shootParam()};
}

std::string UploadToServer::Pack(const std::optional<std::string>& record, std::string_view filename) {
    // A record that is present but empty still gives a text, namely the name alone; an absent one
    // gives an empty result.
    if (!record)
        return {};
    const std::string text = std::string(filename) + Base64::Encode(*record);
    return GZip::Compress(text).value_or("");
}

UploadToServer::Report UploadToServer::makeReport(const std::optional<std::string>& record, int fps,
                                                  std::string_view filename, const MatchResult& result) {
    return {.level = result.level,
            .status = statusOf(result.param.phase),
            .param = result.param,
            .medal = static_cast<int>(result.param.phase) - 1,
            .fps = fps,
            .plain_rec = Pack(record, filename)};
}

void UploadToServer::upload(const std::optional<std::string>& record, int fps, std::string_view filename,
                            const MatchResult& result) {
    // The queue is the boot's, which lasts as long as the game; without it there is no game to report on.
    if (!Core::LumoTask)
        return;
    // The capture is evaluated before the call, so the packing runs on the caller's thread and
    // `filename` need not outlive this function. lastReport is written in the queued task, which
    // keeps it on one thread.
    Core::LumoTask->QueueOnMainThread([report = makeReport(record, fps, filename, result)] {
        lastReport = report;
        TamRecorder::LevelInfoEvent(report.level, report.status, report.param.arrowed + 1, report.param.score,
                                    report.medal, report.fps, report.plain_rec);
    });
}
