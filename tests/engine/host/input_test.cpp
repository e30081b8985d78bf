/*
 * Feeds hand-made host events to engine::input and checks what it reports as touches, pointer,
 * keys, text and wheel. The fixture drives input::beginFrame once per frame, and the checks after
 * it read what that frame left behind. The input functions are free functions over one shared
 * state, so each frame's result depends on the frames before it. The last test reads the device
 * side instead, through a ScriptedHost whose fields it sets by hand.
 */
#include "engine/host/input_feed.h"
#include "engine/host/scripted_host.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using Kind = HostEvent::Kind;

constexpr float frameSeconds = 0.02f;

// HostEvent is filled by position here, with the finger's number before the place, so the order of
// its first members matters. Tests with a single finger leave the id at 0.
HostEvent finger(Kind kind, Vec2 position, int id = 0) {
    return {kind, id, position};
}

/// Input fed frame by frame, as the engine feeds it.
class InputTest : public testing::Test {
protected:
    // Called without events it is a frame in which nothing happened, yet it still moves every
    // touch on by one step and 0.02 seconds.
    void frame(std::vector<HostEvent> events = {}) { input::beginFrame(events, frameSeconds); }

    // Keeps the order of the touch list, so a test can check order and phases in one comparison.
    std::vector<TouchPhase> phases() const {
        std::vector<TouchPhase> all;
        for (const Touch& touch : input::touches())
            all.push_back(touch.phase);
        return all;
    }

    const Touch& only() const {
        EXPECT_EQ(input::touches().size(), 1u);
        return input::touches().front();
    }
};

TEST_F(InputTest, ATapShorterThanAFrameBeginsInOneFrameAndEndsInTheNext) {
    // Down and up arrive in the same frame. The lift is held back until the next frame, so that
    // code looking once per frame sees a Began before the Ended.
    frame({finger(Kind::FingerDown, {10, 20}), finger(Kind::FingerUp, {12, 25})});
    EXPECT_EQ(only().phase, TouchPhase::Began);
    EXPECT_EQ(only().position, Vec2(10, 20));
    EXPECT_TRUE(input::pointerPressed());
    EXPECT_FALSE(input::pointerReleased());

    frame();
    EXPECT_EQ(only().phase, TouchPhase::Ended);
    EXPECT_EQ(only().position, Vec2(12, 25));
    // The delayed lift brings its movement with it: from (10, 20) to (12, 25) makes (2, 5).
    EXPECT_EQ(only().delta, Vec2(2, 5));
    EXPECT_TRUE(input::pointerReleased());

    frame();
    EXPECT_TRUE(input::touches().empty());
    EXPECT_FALSE(input::pointerHeld());
    EXPECT_EQ(input::pointer(), Vec2(12, 25)) << "the pointer stays where the finger last was";
}

TEST_F(InputTest, AFingerGoesFromBeganThroughMovedAndStationaryToEndedAndIsListedOnceMore) {
    frame({finger(Kind::FingerDown, {100, 100})});
    // The steps are (10, -10) and (20, -10), so the frame's delta is their sum, not the last step
    // alone.
    frame({finger(Kind::FingerMove, {110, 90}), finger(Kind::FingerMove, {130, 80})});
    EXPECT_EQ(only().phase, TouchPhase::Moved);
    EXPECT_EQ(only().delta, Vec2(30, -20)) << "moves within a frame add up";
    EXPECT_FLOAT_EQ(only().deltaTime, frameSeconds);

    frame();
    frame();
    EXPECT_EQ(only().phase, TouchPhase::Stationary);
    EXPECT_EQ(only().delta, Vec2(0, 0));

    frame({finger(Kind::FingerMove, {140, 80})});
    EXPECT_EQ(only().delta, Vec2(10, 0));
    // Two idle frames and the frame of the move itself make 3 * 0.02 = 0.06 seconds.
    EXPECT_FLOAT_EQ(only().deltaTime, 3 * frameSeconds) << "the time since the finger last moved";

    frame({finger(Kind::FingerUp, {140, 80})});
    EXPECT_EQ(only().phase, TouchPhase::Ended);
    // Held is already false in the frame that reports the release, though the touch is still
    // listed there as Ended.
    EXPECT_TRUE(input::pointerHeld() == false && input::pointerReleased());
    frame();
    EXPECT_TRUE(input::touches().empty());
}

TEST_F(InputTest, FingersAreListedOldestFirstAndThePointerFollowsTheFirst) {
    // Finger 3 lands before finger 1, so a list sorted by id would fail the checks below.
    frame({finger(Kind::FingerDown, {1, 1}, 3)});
    frame({finger(Kind::FingerDown, {2, 2}, 1)});
    ASSERT_EQ(input::touches().size(), 2u);
    EXPECT_EQ(input::touches()[0].fingerId, 3);
    EXPECT_EQ(input::touches()[1].fingerId, 1);
    EXPECT_THAT(phases(), testing::ElementsAre(TouchPhase::Stationary, TouchPhase::Began));
    EXPECT_EQ(input::pointer(), Vec2(1, 1));

    frame({finger(Kind::FingerUp, {1, 1}, 3)});
    // The frame before still lists finger 3 as Ended. Only after this one is finger 1 alone, and
    // the pointer jumps to it at (2, 2).
    frame();
    EXPECT_EQ(only().fingerId, 1);
    EXPECT_EQ(input::pointer(), Vec2(2, 2));
}

TEST_F(InputTest, AFingerTappingAgainRightAfterItsLiftIsANewTouch) {
    frame({finger(Kind::FingerDown, {5, 5})});
    frame({finger(Kind::FingerUp, {5, 5})});
    // The Ended touch leaves the list in the same frame in which the same finger id starts again,
    // so one touch is listed, not two.
    frame({finger(Kind::FingerDown, {50, 50})});
    EXPECT_THAT(phases(), testing::ElementsAre(TouchPhase::Began));
    EXPECT_EQ(only().position, Vec2(50, 50));
}

TEST_F(InputTest, EventsForAFingerThatIsNotDownChangeNothing) {
    // Neither a move nor a lift may create a touch; only a FingerDown does.
    frame({finger(Kind::FingerMove, {5, 5}), finger(Kind::FingerUp, {5, 5})});
    EXPECT_TRUE(input::touches().empty());
}

TEST_F(InputTest, KeysTextAndTheWheelLastOneFrame) {
    // Two texts are joined in order and two wheel steps are added, 1 + 2 = 3. Hover moves the
    // pointer without any touch.
    frame({{.kind = Kind::KeyDown, .key = Key::Back},
           {.kind = Kind::Text, .text = "ab"},
           {.kind = Kind::Text, .text = "ç"},
           {.kind = Kind::Wheel, .position = {0, 1}},
           {.kind = Kind::Wheel, .position = {0, 2}},
           {.kind = Kind::Hover, .position = {7, 8}}});
    EXPECT_TRUE(input::keyPressed(Key::Back));
    EXPECT_FALSE(input::keyPressed(Key::Space));
    EXPECT_EQ(input::typedText(), "abç");
    EXPECT_EQ(input::wheel(), Vec2(0, 3));
    EXPECT_EQ(input::pointer(), Vec2(7, 8));

    frame();
    EXPECT_FALSE(input::keyPressed(Key::Back));
    EXPECT_EQ(input::typedText(), "");
    EXPECT_EQ(input::wheel(), Vec2(0, 0));
    // Unlike keys, text and wheel, the pointer's place is a state and outlasts the frame that set
    // it.
    EXPECT_EQ(input::pointer(), Vec2(7, 8));
}

TEST_F(InputTest, ResetForgetsEveryFinger) {
    frame({finger(Kind::FingerDown, {5, 5}), finger(Kind::FingerDown, {6, 6}, 1)});
    input::reset();
    EXPECT_TRUE(input::touches().empty());
    // After the reset finger 0 counts as not down, so its move is ignored until a new FingerDown.
    frame({finger(Kind::FingerMove, {9, 9})});
    EXPECT_TRUE(input::touches().empty()) << "a finger held across a pause begins anew";
}

TEST(DeviceInput, TheGyroscopeReadsZeroUntilItIsOnAndTheScreenIsTheViewport) {
    support::TempFolder data;
    // The calls below take no host, yet they answer from the values set on this one.
    ScriptedHost host({"", data.path().string()});
    host.device.gyroscope = Vec3{0.5f, 0, -1};
    host.device.accelerometer = {0, -0.5f, -0.8f};
    host.device.windowSize = {1200, 800};

    EXPECT_TRUE(input::hasGyroscope());
    // The device already reports a rate, but it reads as zero until enableGyroscope is called. The
    // accelerometer needs no such switch.
    EXPECT_EQ(input::rotationRate(), Vec3(0, 0, 0));
    input::enableGyroscope(true);
    EXPECT_EQ(input::rotationRate(), Vec3(0.5f, 0, -1));
    EXPECT_EQ(input::acceleration(), Vec3(0, -0.5f, -0.8f));
    // An empty optional stands for a device without a gyroscope. The rate then falls back to zero
    // even though it was switched on.
    host.device.gyroscope.reset();
    EXPECT_FALSE(input::hasGyroscope());
    EXPECT_EQ(input::rotationRate(), Vec3(0, 0, 0));

    // A window of 1200 by 800 gives a screen of 600 by 800: the height is kept and the width is
    // not the window's.
    EXPECT_EQ(screen::width(), 600);
    EXPECT_EQ(screen::height(), 800);
    EXPECT_EQ(screen::size(), Vec2(600, 800));
}

} // namespace
} // namespace engine
