/*
 * Replays a recorded match against a clock: Update turns the reading into match time, then
 * advances a touch, a track and a button cursor over the match's lists. The touch cursor is a
 * small state machine, waiting, begun, sampling, ending, that walks the rounds by index; a cancel
 * button also moves it on. RegisterAim supplies the match and StartSimulate the clock's origin,
 * without which Update does nothing. Passing the last touch starts a coroutine that runs the stop
 * work.
 */
#include "replay/simulate_touch_input.h"

#include "engine/host/host.h"
#include "framework/tasks/lumo_async_task.h"
#include "replay/touch_line_camera.h"

#include <algorithm>
#include <limits>

namespace QV::Record {

namespace {

/// Waits, then runs the stop work every frame until it succeeds, and lets the drag processor forget the
/// player.
engine::Routine endRoutine(std::function<bool()> quitWork) {
    // The routine holds its own copy of the work, so assigning doQuitWork later no longer affects
    // it. An empty function counts as unfinished and keeps the loop below running.
    co_yield engine::Seconds{SimulateTouchInput::quitDelay};
    while (!(quitWork && quitWork()))
        co_yield engine::nextFrame;
    DragProcessor::SimuInput = {};
    co_yield engine::nextFrame;
}

engine::Vec3 flat(ProVec2 v) {
    return {v.x, v.y, 0};
}

} // namespace

void SimulateTouchInput::StartSimulate(float t) {
    if (inited)
        return;
    curTime = t;
    inited = true;
    if (!lineCamera) {
        auto& node = engine::Node::create("TouchLineCamera");
        lineCamera = engine::Ref<TouchLineCamera>(&node.add<TouchLineCamera>());
    }
}

// The touch, round and button cursors restart from the first. Pointers that the queries returned
// earlier point into the replaced match and must not be kept across this call.
void SimulateTouchInput::RegisterAim(ProMatch record, StartHandler start, EndHandler end, SampleHandler ing) {
    match = std::move(record);
    InputStart = std::move(start);
    InputEnd = std::move(end);
    InputIng = std::move(ing);
    disMode = Dispatch::dis_none;
    _roundIdx = _touchIdx = _btnIndicator = 0;
}

void SimulateTouchInput::RegisterBtnCallBack(ProBtnEnum button, std::function<void()> action) {
    BtnClickDic[button] = std::move(action);
}

void SimulateTouchInput::Update(float t) {
    if (!inited)
        return;
    pastTime = t - curTime;
    replayAim();
    replayTrack();
    replayButton();
}

// Aim

void SimulateTouchInput::replayAim() {
    // True while touches may play. A Loosing answer lowers it, and then just the tracks and
    // buttons go on until the owner raises it again.
    if (!_roundEndAnim)
        return;
    switch (disMode) {
    case Dispatch::dis_none: beginTouch(); break;
    case Dispatch::dis_begin:
    case Dispatch::dis_move: replaySample(); break;
    case Dispatch::dis_end: endTouch(); break;
    }
}

void SimulateTouchInput::beginTouch() {
    const ProTouch* touch = getCurrentTouch();
    if (!touch || pastTime < touch->begin.t)
        return;
    setCurTouch(*touch);
    disMode = Dispatch::dis_begin;
    if (_curTouch->begin.ti) {
        // A touch that came down on the interface belongs to the interface, not to the bow.
        nextTouch();
        disMode = Dispatch::dis_none;
        return;
    }
    if (InputStart)
        InputStart(flat(_curTouch->begin.pos));
}

void SimulateTouchInput::replaySample() {
    disMode = Dispatch::dis_move;
    const ProTouchMove& move = _curTouch->move;
    if (move.v1.empty() || move.v2.empty()) {
        disMode = Dispatch::dis_end;
        return;
    }
    const auto at = static_cast<std::size_t>(touchmoveIdx);
    if (InputIng && at < move.v2.size())
        InputIng(move.v1[at], move.v2[at]);
    // One sample is played per Update, whatever the clock says. With three samples, a touch begun
    // in Update 1 plays them in 2, 3 and 4, and its end time is looked at from 5 on.
    if (++touchmoveIdx >= static_cast<int>(move.v1.size()))
        disMode = Dispatch::dis_end;
}

void SimulateTouchInput::endTouch() {
    if (pastTime <= _curTouch->end.t)
        return;
    disMode = Dispatch::dis_none;
    MoveEndStatus status = MoveEndStatus::None;
    // The indices still name the ending touch while the handler runs, because nextTouch comes
    // last. The hold is set after the handler returns, so a setRoundEndAnim(true) from inside it
    // is overwritten by a Loosing answer.
    if (!_curTouch->begin.ti && InputEnd)
        status = InputEnd(flat(_curTouch->end.pos));
    if (status == MoveEndStatus::Loosing) {
        _roundEndAnim = false;
        if (lineCamera)
            lineCamera->ClearLine();
    }
    nextTouch();
}

void SimulateTouchInput::nextTouch() {
    if (++_touchIdx < MaxTouch())
        return;
    _touchIdx = 0;
    ++_roundIdx;
    // A cancel button can lead here after the last round, where MaxTouch is -1 and the round index
    // climbs further; `ended` keeps a second stop routine from starting.
    if (_roundIdx > MaxRound() - 1 && !ended) {
        ended = true;
        LumoAsyncTask::Instance().addCoroutine(endRoutine(doQuitWork));
    }
}

void SimulateTouchInput::setCurTouch(const ProTouch& touch) {
    _curTouch = touch;
    touchmoveIdx = 0;
}

// Tracks

void SimulateTouchInput::replayTrack() {
    const ProTMove* track = curTrack();
    if (!track)
        return;
    if (frameInditor == -1) {
        if (pastTime < track->t)
            return;
        frameInditor = 0;
    }
    engine::Vec3 point;
    // A track of three points takes four Updates: indices 0 to 2 draw, and at 3 no recorded point
    // is read. Fractions are scaled to pixels: (0.5, 0.25) in a 1280 by 720 window becomes (640,
    // 180).
    if (frameInditor < static_cast<int>(track->m.size())) {
        const engine::IVec2 size = engine::host().windowSize();
        const ProVec2 fraction = track->m[static_cast<std::size_t>(frameInditor)];
        point = {fraction.x * float(size.x), fraction.y * float(size.y), 0};
    }
    if (lineCamera)
        lineCamera->addPoint(point);
    if (++frameInditor > static_cast<int>(track->m.size())) {
        ++privot;
        frameInditor = -1;
    }
}

// Buttons

void SimulateTouchInput::replayButton() {
    const ProBtnRec* button = curBtn();
    if (!button || pastTime < button->t)
        return;
    const ProBtnEnum which = button->b;
    // The cursor moves before the callback runs, so curBtn already names the following button
    // there. Two buttons due at the same moment are played in successive Updates.
    ++_btnIndicator;
    if (which == ProBtnEnum::BTN_CANCEL) {
        // The cancelled touch ends here, without its end.
        disMode = Dispatch::dis_none;
        nextTouch();
    }
    if (const auto found = BtnClickDic.find(which); found != BtnClickDic.end() && found->second)
        found->second();
}

// Queries

std::vector<std::size_t> SimulateTouchInput::roundStarts() const {
    std::vector<std::size_t> starts;
    if (match)
        for (std::size_t i = 0; i < match->rec.size(); ++i)
            if (opOf(match->rec[i]) == Operator::OP_Round)
                starts.push_back(i);
    return starts;
}

int SimulateTouchInput::maxIdx() const {
    return match ? static_cast<int>(match->rec.size()) : 0;
}

int SimulateTouchInput::MaxRound() const {
    return static_cast<int>(roundStarts().size());
}

int SimulateTouchInput::MaxTouch() const {
    const auto starts = roundStarts();
    if (_roundIdx < 0 || _roundIdx >= static_cast<int>(starts.size()))
        return -1;
    const auto round = static_cast<std::size_t>(_roundIdx);
    // A round's touches run up to the next round or the end of the list. In match, round, touch,
    // touch, round, touch the starts are 1 and 4, which gives 4 - 1 - 1 = 2 touches and then 6 - 4
    // - 1 = 1.
    const std::size_t last = round + 1 < starts.size() ? starts[round + 1] : match->rec.size();
    return static_cast<int>(last - starts[round] - 1);
}

const ProTouch* SimulateTouchInput::getCurrentTouch() const {
    const auto starts = roundStarts();
    if (_roundIdx < 0 || _roundIdx >= static_cast<int>(starts.size()) || _touchIdx < 0 ||
        _touchIdx >= MaxTouch())
        return nullptr;
    // The added 1 steps over the round's own record: with a start at 4, touch 0 is record 5.
    const std::size_t at =
        starts[static_cast<std::size_t>(_roundIdx)] + 1 + static_cast<std::size_t>(_touchIdx);
    return std::get_if<ProTouch>(&match->rec[at]);
}

float SimulateTouchInput::nextTouchBeginTime(const ProTouch* touch) {
    return touch ? touch->begin.t : std::numeric_limits<float>::max();
}

const ProRoundBegin* SimulateTouchInput::curRound() const {
    const auto starts = roundStarts();
    if (_roundIdx < 0 || _roundIdx >= static_cast<int>(starts.size()))
        return nullptr;
    return std::get_if<ProRoundBegin>(&match->rec[starts[static_cast<std::size_t>(_roundIdx)]]);
}

engine::Vec3 SimulateTouchInput::getCurrentWind() const {
    const ProRoundBegin* round = curRound();
    return round ? flat(round->w) : engine::Vec3{};
}

const ProTMove* SimulateTouchInput::curTrack() const {
    if (!match || privot < 0 || privot >= static_cast<int>(match->trec.size()))
        return nullptr;
    return &match->trec[static_cast<std::size_t>(privot)];
}

float SimulateTouchInput::curFrameTime() const {
    const ProTMove* track = curTrack();
    return track ? track->t : 0;
}

int SimulateTouchInput::curFrameCount() const {
    const ProTMove* track = curTrack();
    return track ? static_cast<int>(track->m.size()) : 0;
}

ProVec2 SimulateTouchInput::curPoint() const {
    const ProTMove* track = curTrack();
    if (!track || frameInditor < 0 || frameInditor >= static_cast<int>(track->m.size()))
        return {};
    return track->m[static_cast<std::size_t>(frameInditor)];
}

// replayTrack raises the index after drawing, so curPoint is the point to be drawn next and
// lastPoint the one just drawn. The index one past the end is accepted here, because the last
// point has then been drawn.
ProVec2 SimulateTouchInput::lastPoint() const {
    const ProTMove* track = curTrack();
    if (!track || frameInditor < 1 || frameInditor > static_cast<int>(track->m.size()))
        return {};
    return track->m[static_cast<std::size_t>(frameInditor - 1)];
}

int SimulateTouchInput::maxBtnCount() const {
    return match ? static_cast<int>(match->brec.size()) : 0;
}

const ProBtnRec* SimulateTouchInput::curBtn() const {
    if (_btnIndicator < 0 || _btnIndicator >= maxBtnCount())
        return nullptr;
    return &match->brec[static_cast<std::size_t>(_btnIndicator)];
}

float SimulateTouchInput::curBtnTime() const {
    const ProBtnRec* button = curBtn();
    return button ? button->t : 0;
}

bool SimulateTouchInput::hasJumpAttend() const {
    return match && std::ranges::any_of(match->brec, [](const ProBtnRec& button) {
               return button.b == ProBtnEnum::BTN_JUMPATTEND;
           });
}

TouchLineCamera* SimulateTouchInput::overlay() const {
    return lineCamera ? lineCamera.get() : nullptr;
}

} // namespace QV::Record
