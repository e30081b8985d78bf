#pragma once

#include "data/messages/match_record.h"
#include "engine/math/vector.h"
#include "engine/scene/node.h"
#include "framework/input/drag_processor.h"

#include <functional>
#include <map>
#include <optional>

class TouchLineCamera;

namespace QV::Record {

/// Plays a recorded match back as input. At the recorded times it calls the handlers of a touch's start, of
/// each aim sample and of its end, and those of the recorded buttons, round after round and touch after
/// touch, and it draws the finger's recorded tracks over the screen. Its owner gives it a clock and the
/// handlers; when every round has been played it runs the owner's stop work.
///
/// Times are seconds since the match began, as the recorder keeps them; touch positions are the recorded
/// fractions of the screen.
class SimulateTouchInput {
public:
    enum class Dispatch {
        dis_none,  ///< waiting for the next touch
        dis_begin, ///< a touch has started
        dis_move,  ///< its aim samples are being replayed
        dis_end    ///< waiting for the touch's end time
    };

    using StartHandler = std::function<void(engine::Vec3)>;
    using EndHandler = std::function<MoveEndStatus(engine::Vec3)>;
    using SampleHandler = std::function<void(ProVec2, ProVec2)>;

    /// Game seconds between the last touch of the last round and the stop work.
    static constexpr float quitDelay = 6;

    /// Only the first call counts. `t` is the clock's reading at the match's start.
    void StartSimulate(float t);
    /// Any handler may be left empty; an empty end handler counts as answering None.
    void RegisterAim(ProMatch record, StartHandler start, EndHandler end, SampleHandler ing);
    void RegisterBtnCallBack(ProBtnEnum button, std::function<void()> action);
    /// Replays what is due at clock reading `t`: at most one step of the touch, one track point and one
    /// button.
    void Update(float t);
    /// The owner lets the next touch play once a round's end animation is over.
    void setRoundEndAnim(bool over) { _roundEndAnim = over; }

    /// Run when the replay has ended, and again every frame until it answers true.
    std::function<bool()> doQuitWork;

    // Queries
    int maxIdx() const;
    int MaxRound() const;
    /// The current round's touches; −1 when there is no such round.
    int MaxTouch() const;
    const ProTouch* getCurrentTouch() const;
    const std::optional<ProTouch>& curTouch() const { return _curTouch; }
    bool curTouchUI() const { return _curTouch && _curTouch->begin.ti; }
    static float nextTouchBeginTime(const ProTouch* touch);
    const ProRoundBegin* curRound() const;
    engine::Vec3 getCurrentWind() const;
    float curFrameTime() const;
    int curFrameCount() const;
    ProVec2 curPoint() const;
    ProVec2 lastPoint() const;
    int maxBtnCount() const;
    const ProBtnRec* curBtn() const;
    float curBtnTime() const;
    bool hasJumpAttend() const;

    Dispatch dispatchMode() const { return disMode; }
    int roundIndex() const { return _roundIdx; }
    int touchIndex() const { return _touchIdx; }
    bool isInited() const { return inited; }
    TouchLineCamera* overlay() const;

private:
    void replayAim();
    void replayTrack();
    void replayButton();
    void beginTouch();
    void replaySample();
    void endTouch();
    void nextTouch();
    void setCurTouch(const ProTouch& touch);
    /// The records of `match.rec` at which rounds open.
    std::vector<std::size_t> roundStarts() const;
    const ProTMove* curTrack() const;

    engine::Ref<TouchLineCamera> lineCamera;
    float curTime = 0;
    float pastTime = 0;
    Dispatch disMode = Dispatch::dis_none;
    bool inited = false;
    int _touchIdx = 0, _roundIdx = 0;
    std::optional<ProTouch> _curTouch;
    int touchmoveIdx = 0;
    bool _roundEndAnim = true;
    StartHandler InputStart;
    EndHandler InputEnd;
    SampleHandler InputIng;
    std::optional<ProMatch> match;
    int privot = 0;        ///< the track of `match.trec` being drawn
    int frameInditor = -1; ///< its next point; −1 while waiting for its start time
    std::map<ProBtnEnum, std::function<void()>> BtnClickDic;
    int _btnIndicator = 0;
    bool ended = false; ///< the stop work has been started
};

} // namespace QV::Record

using QV::Record::SimulateTouchInput;
