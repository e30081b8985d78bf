/*
 * Moves a scripted finger on the host frame by frame and checks which drag events come out and
 * what the touch helpers report. A test sets touches on the host, runFrames lets the engine see
 * them, and the handlers bound by the fixture append what DragProcessor reports to `heard`, which
 * take() empties between steps. The processor's switches and start position are statics, so a test
 * that turns one off must turn it back on before it can expect events again.
 */
#include "framework/input/input_helper.h"
#include "framework/input/input_manager.h"

#include "engine/scene/time.h"
#include "support/stage.h"

#include <fmt/core.h>

#include <gmock/gmock.h>

namespace {

using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;

// Whole floats print without a decimal point, which is why the expected strings can read
// 100,200,0.
std::string text(Vec3 at) {
    return fmt::format("{},{},{}", at.x, at.y, at.z);
}

/// A shooter's input manager, with each event it hears written down as a word and a position.
class DragTest : public support::Stage {
protected:
    DragTest() : input(engine::Node::create("Shooter").add<InputManager>()) { bind(input, ""); }

    // The handlers outlive this call, so they hold `mark` by value and reach `heard` through the
    // fixture. The mark tells a second binding's events from those of the first.
    void bind(InputManager& manager, const std::string& mark) {
        manager.SetEvent([this, mark](Vec3 at) { heard.push_back(mark + "start " + text(at)); },
                         [this, mark](Vec3 at) { heard.push_back(mark + "drag " + text(at)); },
                         [this, mark](Vec3 at) {
                             heard.push_back(mark + "end " + text(at));
                             return MoveEndStatus::Loosing;
                         });
    }

    /// What was heard since the last call.
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    InputManager& input;
    std::vector<std::string> heard;
};

TEST_F(DragTest, ADragStartsGoesOnAndEndsWithTheLastPosition) {
    host.fingerDown({100, 200});
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("start 100,200,0"));
    EXPECT_EQ(DragProcessor::DragStartPos, Vec3(100, 200, 0));
    host.fingerMove({120, 260});
    // One move but two frames: a finger that is held down is reported as a drag in both, whether
    // or not it moved.
    runFrames(2);
    EXPECT_THAT(take(), ElementsAre("drag 120,260,0", "drag 120,260,0"));
    // The lifted finger is listed once more, as ended: one more drag, then the end.
    host.fingerUp({130, 270});
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("drag 130,270,0"));
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("end 130,270,0"));
    EXPECT_EQ(DragProcessor::DragStartPos, Vec3());
    runFrames(2);
    EXPECT_THAT(take(), testing::IsEmpty());
}

// A forced drag has no finger behind it, so it starts and ends within one frame and records no
// drag position. Its end repeats the last recorded one: 0,0,0 at first, 40,50,0 after the tap.
TEST_F(DragTest, AnEndBeforeAnyDragCarriesThePreviousEnd) {
    input.ForceDragging();
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("start 0,0,0", "end 0,0,0"));
    tap({40, 50});
    EXPECT_THAT(take(), ElementsAre("start 40,50,0", "drag 40,50,0", "end 40,50,0"));
    input.ForceDragging();
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("start 0,0,0", "end 40,50,0"));
}

TEST_F(DragTest, TheFirstListedFingerLeadsAndTheLastToLiftEnds) {
    host.fingerDown({10, 10}, 0);
    runFrames(1);
    host.fingerDown({300, 300}, 1);
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("start 10,10,0", "drag 10,10,0"));
    host.fingerUp({11, 11}, 0);
    host.fingerMove({310, 320}, 1);
    // In the first frame the lifted finger is still listed and leads at 11,11. In the second,
    // finger 1 takes over at 310,320 with neither an end nor a new start in between.
    runFrames(2);
    EXPECT_THAT(take(), ElementsAre("drag 11,11,0", "drag 310,320,0"));
    host.fingerUp({310, 330}, 1);
    runFrames(2);
    EXPECT_THAT(take(), ElementsAre("drag 310,330,0", "end 310,330,0"));
}

TEST_F(DragTest, WhileSwitchedOffOrWatchingADragNeitherGoesOnNorEnds) {
    DragProcessor::IsWatchMode = true;
    tap({1, 1});
    EXPECT_THAT(take(), testing::IsEmpty());
    DragProcessor::IsWatchMode = false;

    host.fingerDown({5, 6});
    runFrames(1);
    DragProcessor::IsActivated = false;
    host.fingerMove({7, 8});
    runFrames(2);
    DragProcessor::IsActivated = true;
    // Activated again but now in watch mode, so the lift goes unheard too: either switch is enough
    // to hold the drag back.
    DragProcessor::IsWatchMode = true;
    host.fingerUp({9, 9});
    runFrames(3);
    EXPECT_THAT(take(), ElementsAre("start 5,6,0"));
    // Back on, the drag that was under way ends, with the last position it had heard of.
    DragProcessor::IsWatchMode = false;
    // The position is 0,0,0 and not 5,6,0 because a start does not set the last position, and the
    // move to 7,8 was never heard.
    runFrames(1);
    EXPECT_THAT(take(), ElementsAre("end 0,0,0"));
}

TEST_F(DragTest, SettingTheEventsAgainReplacesThemAndClearingRemovesThem) {
    bind(input, "second ");
    tap({1, 2});
    EXPECT_THAT(take(), ElementsAre("second start 1,2,0", "second drag 1,2,0", "second end 1,2,0"));

    input.SetEvent(
        nullptr, [this](Vec3) { heard.push_back("only drag"); }, nullptr);
    tap({1, 2});
    EXPECT_THAT(take(), ElementsAre("only drag"));

    input.Clear();
    EXPECT_FALSE(DragProcessor::IsActivated);
    // Clear also switched the processor off, so it is switched on here to prove that the handlers
    // are gone and not merely silenced.
    DragProcessor::IsActivated = true;
    tap({1, 2});
    EXPECT_THAT(take(), testing::IsEmpty());
}

TEST_F(DragTest, ClearAllRemovesEveryHandlerAndSwitchesOff) {
    host.fingerDown({3, 4});
    runFrames(1);
    take();
    // Called in the middle of a drag. Even with the processor back on, the lift below brings no
    // end.
    DragProcessor::ClearAll();
    EXPECT_FALSE(DragProcessor::IsActivated);
    EXPECT_EQ(DragProcessor::DragStartPos, Vec3());
    DragProcessor::IsActivated = true;
    host.fingerUp({3, 4});
    runFrames(3);
    EXPECT_THAT(take(), testing::IsEmpty());
}

class InputHelperTest : public support::Stage {};

TEST_F(InputHelperTest, ReadsTheFramesTouches) {
    const auto frame = [] {
        // Reads as press state, touch count, position in pixels, then position as a share of the
        // screen. The 0.25,0.5 below for 135,480 implies a screen of 540 by 960.
        return fmt::format("{}{}{} {} {} {}", InputHelper::IsPress() ? "press" : "-",
                           InputHelper::IsPressed() ? " pressed" : "", InputHelper::IsUped() ? " uped" : "",
                           InputHelper::touchCount(), text(InputHelper::TouchPos()),
                           text(InputHelper::TouchPos01()));
    };
    runFrames(1);
    EXPECT_EQ(frame(), "- 0 0,0,0 0,0,0");
    host.fingerDown({135, 480});
    runFrames(1);
    EXPECT_EQ(frame(), "press pressed 1 135,480,0 0.25,0.5,0");
    host.fingerDown({54, 96}, 1);
    runFrames(1);
    EXPECT_EQ(frame(), "press pressed 2 135,480,0 0.25,0.5,0");
    EXPECT_THAT(InputHelper::TouchPosArray(), ElementsAre(Vec3(135, 480, 0), Vec3(54, 96, 0)));
    host.fingerUp({54, 96}, 1);
    runFrames(1);
    // The lifted finger still counts as a touch in the frame it ends, hence 2 here and 1 a frame
    // later.
    EXPECT_EQ(frame(), "press uped 2 135,480,0 0.25,0.5,0");
    runFrames(1);
    EXPECT_EQ(frame(), "press 1 135,480,0 0.25,0.5,0");
    EXPECT_EQ(InputHelper::MousePos(), Vec3(135, 480, 0));
    EXPECT_EQ(InputHelper::MousePos01(), Vec3(0.25f, 0.5f, 0));
}

TEST_F(InputHelperTest, TouchTimesFallBackToTheFramesAndNeverDivideByZero) {
    runFrames(1);
    EXPECT_EQ(InputHelper::TouchDeltaTime(), engine::time::delta());
    EXPECT_EQ(InputHelper::TouchDeltaRev(), 1);
    host.fingerDown({1, 1});
    runFrames(1);
    // A touch that has just begun has not changed for any time at all.
    EXPECT_EQ(InputHelper::TouchDeltaTime(), 0);
    // Frame time over touch time would divide by zero here, so the ratio falls back to 1.
    EXPECT_EQ(InputHelper::TouchDeltaRev(), 1);
    runFrames(1);
    host.fingerMove({2, 2});
    runFrames(1);
    EXPECT_GT(InputHelper::TouchDeltaTime(), 0);
    EXPECT_FLOAT_EQ(InputHelper::TouchDeltaRev(), engine::time::delta() / InputHelper::TouchDeltaTime());
}

TEST_F(InputHelperTest, TheBackButtonIsTheSpaceKeyAndTiltTheAccelerometer) {
    host.device.accelerometer = {0.5f, -0.8f, 0.1f};
    host.press(engine::Key::Space);
    runFrames(1);
    EXPECT_TRUE(InputHelper::IsPressedBackButton());
    EXPECT_EQ(InputHelper::tilt(), Vec3(0.5f, -0.8f, 0.1f));
    // The Space press must have lapsed by the next frame, or this check would still see it.
    host.press(engine::Key::Back);
    runFrames(1);
    EXPECT_FALSE(InputHelper::IsPressedBackButton());
}

} // namespace
