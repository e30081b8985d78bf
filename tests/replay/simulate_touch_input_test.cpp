/*
 * Plays small hand-built match records through the touch player and compares the calls its
 * handlers receive with the expected ones. Most tests register the handlers and start the player
 * with start(), then step it with at(), where one clock reading is one update. An update moves
 * playback by a small step, so the number of readings matters as much as their values. The stop
 * work and the owning WatchMatchPlayer are instead driven by the stage's own frames.
 */
#include "engine/host/host.h"
#include "engine/render/renderers/line_renderer.h"
#include "replay/simulate_touch_input.h"
#include "replay/touch_line_camera.h"
#include "replay/watch_match_player.h"
#include "support/stage.h"

#include <fmt/format.h>

namespace {

using testing::ElementsAre;

ProTouch touch(float begin, float end, std::vector<ProVec2> aim = {}, bool onUI = false) {
    ProTouch t;
    t.begin = {begin, {0.25f, 0.5f}, onUI};
    t.end = {end, {0.75f, 0.5f}};
    t.move = {10, aim, aim};
    return t;
}

ProRoundBegin round(std::int16_t index, ProVec2 wind = {}) {
    ProRoundBegin r;
    r.r = index;
    r.w = wind;
    return r;
}

ProBtnRec button(float t, ProBtnEnum which) {
    ProBtnRec b;
    b.t = t;
    b.b = which;
    return b;
}

/// A touch player over a record, with handlers that write down what they were given.
class SimulateTouchInputTest : public support::Stage {
protected:
    // `answer` is what the end handler returns: with Loosing the player holds the next touch until
    // the round has ended, with None it goes straight on.
    void start(ProMatch record, MoveEndStatus answer = MoveEndStatus::None) {
        player.RegisterAim(
            std::move(record),
            [this](engine::Vec3 p) { calls.push_back(fmt::format("start {} {}", p.x, p.y)); },
            [this, answer](engine::Vec3 p) {
                calls.push_back(fmt::format("end {} {}", p.x, p.y));
                return answer;
            },
            [this](ProVec2 r, ProVec2) { calls.push_back(fmt::format("aim {}", r.x)); });
        // Starting the clock at 100 instead of 0 shows that the record's times count from the
        // start.
        player.StartSimulate(100);
    }
    /// Updates at these clock readings, seconds since the start.
    void at(std::initializer_list<float> times) {
        for (float t : times)
            player.Update(100 + t);
    }

    SimulateTouchInput player;
    std::vector<std::string> calls;
};

TEST_F(SimulateTouchInputTest, ATouchStartsAtItsTimeReplaysOneSampleAnUpdateAndEndsAfterItsEnd) {
    ProMatch record;
    record.rec = {ProMatchBegin{}, round(0, {0.5f, -1}), touch(1, 2, {{3, 0}, {4, 0}})};
    start(record);
    EXPECT_EQ(player.getCurrentWind(), (engine::Vec3{0.5f, -1, 0}));

    at({0.5f});
    EXPECT_TRUE(calls.empty()) << "a touch in the future waits";
    // The reading 1 starts the touch, 1.1 gives sample 3 and 1.2 gives sample 4, after which the
    // touch waits for its end.
    at({1, 1.1f, 1.2f});
    EXPECT_THAT(calls, ElementsAre("start 0.25 0.5", "aim 3", "aim 4"));
    EXPECT_EQ(player.dispatchMode(), SimulateTouchInput::Dispatch::dis_end);
    at({2});
    EXPECT_EQ(calls.size(), 3u) << "the end waits until the clock has passed it";
    at({2.01f});
    EXPECT_THAT(calls.back(), "end 0.75 0.5");
    EXPECT_EQ(player.roundIndex(), 1);
}

TEST_F(SimulateTouchInputTest, SkippedTouchesCallNoEnd) {
    struct Case {
        const char* name;
        ProMatch record;
        std::vector<std::string> expected;
    };
    ProMatch onUI, cancelled, tap;
    onUI.rec = {round(0), touch(0, 1, {{1, 0}}, true), touch(2, 3)};
    // The cancel at 0.05 falls between the readings 0.04 and 0.06. The third sample still comes at
    // 0.06, but no end follows. The second touch starts at 6 and would end at 7, after the last
    // reading, so it logs a start alone.
    cancelled.rec = {round(0), touch(0, 5, {{1, 0}, {2, 0}, {3, 0}}), touch(6, 7)};
    cancelled.brec = {button(0.05f, ProBtnEnum::BTN_CANCEL)};
    // A tap does get its end: it starts at 0 and ends at 0.06, the first reading past 0.05.
    tap.rec = {round(0), touch(0, 0.05f)};
    const Case cases[] = {
        // The second touch plays in full; the first called nothing.
        {"a touch on the interface", onUI, {"start 0.25 0.5", "end 0.75 0.5"}},
        {"a cancelled touch", cancelled, {"start 0.25 0.5", "aim 1", "aim 2", "aim 3", "start 0.25 0.5"}},
        {"a tap without samples", tap, {"start 0.25 0.5", "end 0.75 0.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulateTouchInput fresh;
        // A new player for each case keeps the position and buttons of the previous record out of
        // this one.
        std::swap(player, fresh);
        calls.clear();
        start(c.record);
        at({0, 0.02f, 0.04f, 0.06f, 0.08f, 2, 2.02f, 6, 6.02f});
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(SimulateTouchInputTest, ALoosedArrowHoldsTheNextTouchUntilTheRoundHasEnded) {
    ProMatch record;
    record.rec = {round(0), touch(0, 0.1f), round(1), touch(0.5f, 1)};
    start(record, MoveEndStatus::Loosing);
    // The first touch ends at 0.2. The second is due at 0.5, yet the readings 0.6 and 0.7 must
    // leave it waiting.
    at({0, 0.02f, 0.2f, 0.6f, 0.7f});
    EXPECT_THAT(calls, ElementsAre("start 0.25 0.5", "end 0.75 0.5"));
    player.setRoundEndAnim(true);
    at({0.8f});
    EXPECT_THAT(calls.back(), "start 0.25 0.5");
}

TEST_F(SimulateTouchInputTest, TheStopWorkRunsSixSecondsAfterTheLastTouchAndUntilItSucceeds) {
    ProMatch record;
    record.rec = {round(0), touch(0, 0.01f)};
    int asked = 0;
    // Fails twice and succeeds on the third call, so a count that stays at 3 shows both the
    // retries and the stop after success.
    player.doQuitWork = [&asked] { return ++asked == 3; };
    DragProcessor::SimuInput = engine::Ref<engine::Object>(&engine::Node::create("player"));
    start(record);
    at({0, 0.02f, 0.04f});
    // No clock readings are given from here on: the six seconds pass in the stage's frames.
    // Nothing is asked after 5.5 seconds, and the first call comes within the next one.
    runSeconds(5.5f);
    EXPECT_EQ(asked, 0);
    runSeconds(1);
    EXPECT_GE(asked, 1);
    runFrames(4);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(DragProcessor::SimuInput);
}

TEST_F(SimulateTouchInputTest, ButtonsPlayOneAnUpdateAtTheirTimes) {
    ProMatch record;
    // Both buttons are due at 1, so the second can only be late because an update plays a single
    // button.
    record.brec = {button(1, ProBtnEnum::BTN_HAND), button(1, ProBtnEnum::BTN_JUMPATTEND)};
    std::vector<ProBtnEnum> pressed;
    player.RegisterBtnCallBack(ProBtnEnum::BTN_HAND, [&] { pressed.push_back(ProBtnEnum::BTN_HAND); });
    player.RegisterBtnCallBack(ProBtnEnum::BTN_JUMPATTEND,
                               [&] { pressed.push_back(ProBtnEnum::BTN_JUMPATTEND); });
    start(record);
    // True before any button has played, since it tells what the record holds and not what was
    // pressed.
    EXPECT_TRUE(player.hasJumpAttend());
    at({0.9f, 1});
    EXPECT_THAT(pressed, ElementsAre(ProBtnEnum::BTN_HAND));
    at({1.02f, 1.04f});
    EXPECT_THAT(pressed, ElementsAre(ProBtnEnum::BTN_HAND, ProBtnEnum::BTN_JUMPATTEND));
    EXPECT_EQ(player.curBtn(), nullptr);
}

TEST_F(SimulateTouchInputTest, TracksAreDrawnAPointAnUpdateAndTheCornerIsNotDrawn) {
    ProMatch record;
    ProTMove track;
    track.t = 1;
    // The middle point is the corner (0, 0), which is left out, so three recorded points give a
    // line of two.
    track.m = {{0.5f, 0.5f}, {0, 0}, {0.25f, 0.75f}};
    record.trec = {track};
    start(record);
    runFrames(1);
    TouchLineCamera* overlay = player.overlay();
    ASSERT_NE(overlay, nullptr);

    at({0.5f});
    EXPECT_EQ(overlay->pointCount(), 0);
    at({1, 1.02f, 1.04f, 1.06f, 1.08f});
    EXPECT_EQ(overlay->pointCount(), 2);
    ASSERT_NE(overlay->currentLine(), nullptr);
    EXPECT_EQ(overlay->currentLine()->positions.size(), 2u);
    EXPECT_EQ(player.curFrameCount(), 0) << "after the last track nothing more is drawn";
}

TEST_F(SimulateTouchInputTest, WithoutARecordNothingPlays) {
    // StartSimulate is called without RegisterAim, so the queries below must give their empty
    // values: no touch, -1 as the last touch index and a zero wind.
    player.StartSimulate(0);
    player.Update(10);
    EXPECT_EQ(player.maxIdx(), 0);
    EXPECT_EQ(player.MaxTouch(), -1);
    EXPECT_EQ(player.getCurrentTouch(), nullptr);
    EXPECT_EQ(player.getCurrentWind(), engine::Vec3{});
}

/// The owner plays on the fixed-step clock and lets the next round's touch play once the rig is ready.
TEST_F(SimulateTouchInputTest, TheOwnerWaitsForTheRigAfterALoose) {
    ProMatch record;
    // The second touch is due at 0.2, but the rig is not ready for the whole first second. It
    // plays late, once `ready` turns true, and is not dropped.
    record.rec = {round(0), touch(0, 0.1f), round(1), touch(0.2f, 0.3f)};
    bool ready = false;
    int leaves = 0;
    std::vector<std::string> fed;
    WatchFeed feed;
    feed.start = [&](engine::Vec3) { fed.push_back("start"); };
    feed.end = [&](engine::Vec3) {
        fed.push_back("end");
        return MoveEndStatus::Loosing;
    };
    feed.ready = [&] { return ready; };
    // Succeeds on the first call, so seven more seconds, past the six-second wait, must count
    // exactly one leave.
    feed.leave = [&] { return ++leaves > 0; };
    auto& owner = engine::Node::create("watch").add<WatchMatchPlayer>();
    owner.play(record, feed);
    runSeconds(1);
    EXPECT_THAT(fed, ElementsAre("start", "end"));
    EXPECT_TRUE(owner.waitingForRound());
    ready = true;
    runSeconds(1);
    EXPECT_THAT(fed, ElementsAre("start", "end", "start", "end"));
    runSeconds(7);
    EXPECT_EQ(leaves, 1);
}

} // namespace
