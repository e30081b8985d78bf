/*
 * Tests AnimationState alone, with no node, stage or frame: a state is given a clip of one second
 * and moved by hand with advance. That call moves the playhead by step times speed, adds the
 * events it passes to the caller's list and returns whether an end was reached. The list is added
 * to and not emptied, so tests clear it between steps.
 */
#include "engine/animation/animation_state.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float within = 1e-4f;

/// A clip of one second, with an event at each of `times`, each event's argument being its time.
std::shared_ptr<AnimationClip> secondWithEvents(std::vector<float> times = {}) {
    // The position track from 0 to 1 fixes the length at one second even with no events. An
    // argument is the first four characters of the time, so 0.25 becomes "0.25" and 1 becomes
    // "1.00".
    auto clip = std::make_shared<AnimationClip>();
    clip->addTrack({".", AnimationTrack::Property::Position, {{0, {}}, {1, Vec4(1)}}});
    for (const float time : times)
        clip->addEvent({time, ".", "Lamp.ring", std::to_string(time).substr(0, 4)});
    return clip;
}

/// A playhead moved by steps under a wrap mode, and where each step leaves it.
struct Wrap {
    std::string name;
    WrapMode mode;
    float speed;
    float start;
    // The three lists run side by side: entry n of times and ends is what step n must give, so
    // they need the same length.
    std::vector<float> steps;
    std::vector<float> times;
    std::vector<bool> ends;
};

class WrapModes : public testing::TestWithParam<Wrap> {};

TEST_P(WrapModes, MoveThePlayheadAndSayWhenAnEndIsReached) {
    const Wrap& row = GetParam();
    AnimationState state("move", secondWithEvents());
    state.wrapMode = row.mode;
    state.speed = row.speed;
    state.setTime(row.start);
    std::vector<AnimationEvent> passed;
    for (std::size_t index = 0; index < row.steps.size(); ++index) {
        // advance must come before the check of time, as it is what moves the playhead; the order
        // of the steps matters because each starts where the last one ended.
        EXPECT_EQ(state.advance(row.steps[index], passed), row.ends[index]) << "step " << index;
        EXPECT_NEAR(state.time(), row.times[index], within) << "step " << index;
    }
}

// Loop carries the rest over: 0.6 + 0.6 is 1.2, so 0.2, and backwards 0.1 - 0.4 is -0.3, so 0.7.
// PingPong folds it back: 1.2 becomes 0.8, the next step goes down to 0.2, and 0.4 more turns at 0
// and comes up to 0.2. ClampForever reports the end again on each step it is held there, and a
// speed of 0 reaches none.
INSTANTIATE_TEST_SUITE_P(
    State, WrapModes,
    testing::Values(
        Wrap{"Once", WrapMode::Once, 1, 0, {0.6f, 0.6f}, {0.6f, 1}, {false, true}},
        Wrap{"Loop", WrapMode::Loop, 1, 0, {0.6f, 0.6f, 2}, {0.6f, 0.2f, 0.2f}, {false, true, true}},
        Wrap{"PingPong",
             WrapMode::PingPong,
             1,
             0,
             {0.6f, 0.6f, 0.6f, 0.4f},
             {0.6f, 0.8f, 0.2f, 0.2f},
             {false, true, false, true}},
        Wrap{"ClampForever",
             WrapMode::ClampForever,
             1,
             0,
             {0.6f, 0.6f, 0.6f},
             {0.6f, 1, 1},
             {false, true, true}},
        Wrap{"HalfSpeed", WrapMode::Once, 0.5f, 0, {1, 1}, {0.5f, 1}, {false, true}},
        Wrap{"OnceBackwards", WrapMode::Once, -1, 1, {0.6f, 0.6f}, {0.4f, 0}, {false, true}},
        Wrap{"LoopBackwards", WrapMode::Loop, -2, 0.3f, {0.1f, 0.2f}, {0.1f, 0.7f}, {false, true}},
        Wrap{"PingPongBackwards", WrapMode::PingPong, -1, 0.5f, {0.6f, 0.3f}, {0.1f, 0.4f}, {true, false}},
        Wrap{"Held", WrapMode::Loop, 0, 0.3f, {5}, {0.3f}, {false}}),
    [](const auto& info) { return info.param.name; });

std::vector<std::string> argumentsOf(const std::vector<AnimationEvent>& events) {
    std::vector<std::string> arguments;
    arguments.reserve(events.size());
    for (const AnimationEvent& event : events)
        arguments.push_back(event.argument);
    return arguments;
}

TEST(StateEvents, AreEachPassedOnceWhenAStepSkipsPastThem) {
    AnimationState state("ring", secondWithEvents({0, 0.25f, 0.5f, 1}));
    std::vector<AnimationEvent> passed;
    // The event at 0 lies on the starting point and not beyond it, yet it must be passed, or an
    // event at the very start of a clip would be lost.
    state.advance(0.3f, passed);
    EXPECT_THAT(argumentsOf(passed), ElementsAre("0.00", "0.25")) << "the one under a new playhead counts";
    passed.clear();
    state.advance(5, passed);
    EXPECT_THAT(argumentsOf(passed), ElementsAre("0.50", "1.00"));
    passed.clear();
    state.advance(1, passed);
    EXPECT_THAT(passed, IsEmpty()) << "a clip that has ended passes nothing more";
}

TEST(StateEvents, ArePassedOnEveryRoundOfALoopAndInOrderBackwards) {
    AnimationState state("ring", secondWithEvents({0, 0.5f, 1}));
    state.wrapMode = WrapMode::Loop;
    std::vector<AnimationEvent> passed;
    // Two full rounds and a quarter: the events at 1 and at 0 fall on the same seam, and both are
    // passed each time, the end before the start. The playhead is left at 0.25.
    state.advance(2.25f, passed);
    EXPECT_THAT(argumentsOf(passed), ElementsAre("0.00", "0.50", "1.00", "0.00", "0.50", "1.00", "0.00"));

    passed.clear();
    state.speed = -1;
    // Going back, the seam is crossed the other way, so the event at 0 comes before the one at 1.
    state.advance(0.5f, passed);
    EXPECT_THAT(argumentsOf(passed), ElementsAre("0.00", "1.00")) << "from 0.25 back round to 0.75";

    passed.clear();
    state.wrapMode = WrapMode::PingPong;
    state.speed = 1;
    state.setTime(0.75f);
    // From 0.75 up to 1 and back to 0.75. The end is touched once, though it closes one direction
    // and opens the other.
    state.advance(0.5f, passed);
    EXPECT_THAT(argumentsOf(passed), ElementsAre("1.00")) << "the turn at the end passes its event once";
}

TEST(StateTime, StaysWithinTheClipAndScalesWithItsLength) {
    AnimationState state("move", secondWithEvents());
    // Under Once a time past the end is held at the length of 1; under Loop, below, 3.5 wraps to
    // 0.5.
    state.setTime(3);
    EXPECT_FLOAT_EQ(state.time(), 1);
    state.setNormalizedTime(0.25f);
    EXPECT_FLOAT_EQ(state.time(), 0.25f);
    state.wrapMode = WrapMode::Loop;
    state.setTime(3.5f);
    EXPECT_FLOAT_EQ(state.normalizedTime(), 0.5f);
    EXPECT_EQ(state.wrapMode, WrapMode::Loop);
    EXPECT_EQ(AnimationState("copy", secondWithEvents()).wrapMode, WrapMode::Once) << "the clip's own";
}

} // namespace
} // namespace engine
