#pragma once

#include "data/shared_enums.h"
#include "framework/lifetime/singleton.h"
#include "replay/touch_exporters.h"

#include <optional>

class PlayerInfo;

namespace QV::Record {

enum class MatchStatus : std::uint8_t { Match_Start_Record, Match_Flush_Record };

/// Records every match as it is played, and hands the record to the level-end report.
/// Positions are fractions of the screen. Main thread only.
class WatchMatchExporter final : public Singleton<WatchMatchExporter> {
public:
    /// Where recordings are looked for, in the writable folder.
    static constexpr const char* SaveFolder = "Rec";

    static WatchMatchExporter& getInstance() { return Instance(); }

    /// Opens a new record.
    void MatchBegin(const PlayerInfo& playerInfo, int seed);
    void MatchBegin(const ProMatchBegin& equipment, int seed);
    /// Sends the record and the profile's match result off to the worker, once for each match.
    void MatchEnd();

    /// Drops a touch that is still open.
    void RoundBegin(int roundindex, engine::Vec2 wind);
    void RoundEnd(int score);

    /// Ignored while a touch is open, as the three after it are while none is.
    void TouchBegin(engine::Vec2 position, bool touchUI);
    void ScreenMove(engine::Vec2 position);
    /// The aim's own rotation and the body's, at one physics step.
    void TouchMove(ProVec2 r, ProVec2 pr);
    void TouchEnd(engine::Vec2 position);

    void BtnRecord(ProBtnEnum button);

private:
    bool isTouchOpen() const;
    /// Seconds of physics time since the match began.
    float matchTime() const;

    float tMatchBegin = 0;
    TouchStatus curStatus = TouchStatus::None;
    TouchBegin_Exporter begin;
    TouchEnd_Exporter end;
    TouchMove_Exporter move;
    ProMatch OneMatch;
    ProTMove ptMove;
    std::optional<ProMatchBegin> sample_match;
    std::optional<std::size_t> sample_round; ///< the current round's place in the record
    MatchStatus mStatus = MatchStatus::Match_Start_Record;
};

} // namespace QV::Record

using QV::Record::WatchMatchExporter;
