#pragma once

#include "data/shared_enums.h"
#include "framework/lifetime/singleton.h"
#include "replay/touch_exporters.h"
#include "replay/upload_to_server.h"

#include <cstdint>
#include <optional>
#include <string>

class PlayerInfo;

namespace QV::Record {

enum class MatchStatus : std::uint8_t { Match_Start_Record, Match_Flush_Record };

/// Records every match as it is played: the equipment and level, each round's wind and score, each touch
/// with the aim at every physics step while the finger is down, the finger's track, and the buttons that
/// change the course of the match. At match end the record goes to the level-end report.
///
/// Positions are fractions of the screen, and times are seconds of physics time since the match began, so
/// they run slower in slow motion. Every hook runs on the main thread.
class WatchMatchExporter final : public Singleton<WatchMatchExporter> {
public:
    /// Where recordings are looked for, in the writable folder. The recorder itself writes nothing there.
    static constexpr const char* SaveFolder = "Rec";

    static WatchMatchExporter& getInstance() { return Instance(); }

    /// Opens a new record, with the player's equipment and level and the match's seed.
    void MatchBegin(const PlayerInfo& playerInfo, int seed);
    /// Closes the record and sends it, with the profile's match result as it stands now, to the level-end
    /// report on the worker. A match is sent once, however often it ends; without a match, nothing is sent.
    void MatchEnd();

    /// Drops a touch that is still open. The round index keeps its low 16 bits.
    void RoundBegin(int roundindex, engine::Vec2 wind);
    /// The round's score, which replaces what was given before. Keeps the low 16 bits.
    void RoundEnd(int score);

    /// Opens a touch; ignored while one is open.
    void TouchBegin(engine::Vec2 position, bool touchUI);
    /// A point of the finger's track; ignored while no touch is open.
    void ScreenMove(engine::Vec2 position);
    /// The aim's own rotation and the body's clamped angles, at one physics step; ignored while no touch is
    /// open.
    void TouchMove(ProVec2 r, ProVec2 pr);
    /// Closes the open touch into the record; ignored while none is open.
    void TouchEnd(engine::Vec2 position);

    /// Whatever the touch is doing.
    void BtnRecord(ProBtnEnum button);

    /// The record as it stands; its frame rate is filled in only when it is sent.
    const ProMatch& Record() const { return OneMatch; }
    TouchStatus touchStatus() const { return curStatus; }
    MatchStatus matchStatus() const { return mStatus; }

    /// "<UTC ticks>#<level id>.so", ticks being 100 ns since 1 January of year 1.
    static std::string FileName(std::int64_t utcTicks, int levelId);

private:
    /// What the worker sends: a copy, so that the next match may begin while it is busy.
    struct Flush {
        ProMatch match;
        UploadToServer::MatchResult result;
        int levelId = 0;
        std::int64_t utcTicks = 0;
    };

    bool isTouchOpen() const;
    /// Seconds of physics time since the match began.
    float matchTime() const;
    Flush takeFlush() const;
    static void send(const Flush& flush);

    float tMatchBegin = 0;
    TouchStatus curStatus = TouchStatus::None;
    TouchBegin_Exporter begin;
    TouchEnd_Exporter end;
    TouchMove_Exporter move;
    ProMatch OneMatch; ///< `rec`, `trec` and `brec` are the lists as they grow
    ProTMove ptMove;
    std::optional<ProMatchBegin> sample_match; ///< none before the first match
    std::optional<std::size_t> sample_round;   ///< the current round's place in `OneMatch.rec`
    MatchStatus mStatus = MatchStatus::Match_Start_Record;
};

} // namespace QV::Record

using QV::Record::WatchMatchExporter;
