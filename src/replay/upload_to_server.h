#pragma once

#include "data/profile/player_parameters.h"
#include "sdk/tam_recorder.h"

#include <optional>
#include <string>
#include <string_view>

/// The level-end report: the match's result as a level event for the analytics, with the match's record
/// packed alongside. The event takes the record but sends it nowhere.
class UploadToServer {
public:
    /// The match's result as the profile held it when the match ended.
    struct MatchResult {
        int level = 0; ///< the level entered
        PlayerShootParam param;

        /// From the profile, on the main thread; a result of nothing when there is no profile.
        static MatchResult ofProfile();
    };

    /// What the level event is made of.
    struct Report {
        int level = 0;
        TamRecorder::LevelStatus status{};
        PlayerShootParam param;
        int medal = 0; ///< the phase less one: -1 for an abandoned match, 0 for a failure, 3 for gold
        int fps = 0;
        std::string plain_rec;
    };

    /// On the worker: makes the report and queues its level event on the main thread.
    static void upload(const std::optional<std::string>& record, int fps, std::string_view filename,
                       const MatchResult& result);

    /// The report of the last level event that went out, kept on the main thread: the record of the last
    /// match can be taken back out of it. None before the first.
    static const std::optional<Report>& LastReport() { return lastReport; }

    static Report makeReport(const std::optional<std::string>& record, int fps, std::string_view filename,
                             const MatchResult& result);

    /// The file name followed by the record's Base64, gzip-compressed and given as Base64. The name ends in
    /// ".so", which Base64 cannot hold, so the first ".so" marks where the record begins. Empty without a
    /// record, or when the compression fails.
    static std::string Pack(const std::optional<std::string>& record, std::string_view filename);

private:
    static inline std::optional<Report> lastReport;
};
