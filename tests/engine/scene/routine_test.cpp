/*
 * Follows coroutines through their steps, first as started by a component and driven by frames,
 * then resumed by hand. The routines and a destructor write to one shared list, whose order shows
 * what ran and when a coroutine's frame was released. Handles returned by startRoutine() tell
 * whether a routine still runs, also after its node is gone.
 */
#include "engine/scene/routine.h"

#include "engine/scene/node.h"
#include "support/stage.h"

#include <string>
#include <vector>

using engine::Frames;
using engine::Node;
using engine::Routine;
using engine::RoutineHandle;
using engine::Seconds;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::vector<std::string> steps;

/// Notes when the routine's frame lets go of what it holds.
struct Held {
    ~Held() { steps.push_back("released"); }
};

class Walker final : public engine::Component {
public:
    Routine stopsItself() {
        steps.push_back("a");
        // This yield must come before `own` is used: the first step runs inside startRoutine(),
        // whose result has not been assigned to `own` by then.
        co_yield engine::nextFrame;
        steps.push_back("b");
        // Stopping from within does not cut the body short, so "c" is still written; the next
        // yield is where it ends.
        own.stop();
        steps.push_back("c");
        co_yield engine::nextFrame;
        steps.push_back("never");
    }

    Routine waits(float seconds) {
        // Lives in the coroutine's frame, so "released" is written when the body finishes or when
        // the frame is destroyed during the wait.
        Held held;
        steps.push_back("waiting");
        co_yield Seconds{seconds};
        steps.push_back("waited");
    }

    // The name is taken by value so that the frame has its own copy to use after the wait.
    Routine inner(std::string name) {
        steps.push_back(name + " begins");
        co_yield Frames{2};
        steps.push_back(name + " ends");
    }

    Routine outer() {
        co_yield inner("inner");
        steps.push_back("outer goes on");
        // Waits for a routine that was started separately, so `other` must be set before this
        // point is reached.
        co_yield other;
        steps.push_back("other is over");
    }

    Routine fails() {
        // Puts the exception into a later frame, outside the startRoutine() call.
        co_yield engine::nextFrame;
        throw std::runtime_error("the string snapped");
    }

    RoutineHandle own;
    RoutineHandle other;
};

class RoutineTest : public support::Stage {
protected:
    Walker& walker = Node::create("Walker").add<Walker>();
};

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextYield) {
    walker.own = walker.startRoutine(walker.stopsItself());
    EXPECT_THAT(steps, ElementsAre("a")) << "the first step runs inside startRoutine";
    EXPECT_TRUE(walker.own.isRunning());
    runFrames(3);
    EXPECT_THAT(steps, ElementsAre("a", "b", "c"));
    EXPECT_FALSE(walker.own.isRunning());
    EXPECT_TRUE(walker.own.operation()->isDone());
}

TEST_F(RoutineTest, ARoutineEndsAtOnceWhenItsNodeDiesOrIsDeactivatedMidWait) {
    for (const bool deactivate : {false, true}) {
        steps.clear();
        Walker& target = Node::create("Target").add<Walker>();
        const RoutineHandle handle = target.startRoutine(target.waits(0.1f));
        runFrames(2);
        if (deactivate)
            target.node().setActive(false);
        else
            target.node().destroyNow();
        // No frame runs between the change and this check, so the release has to happen within
        // destroyNow() or setActive().
        EXPECT_THAT(steps, ElementsAre("waiting", "released")) << "deactivated: " << deactivate;
        EXPECT_FALSE(handle.isRunning());
        if (deactivate)
            target.node().setActive(true);
        // Longer than the 0.1 s wait: a routine ended by deactivation does not pick up again when
        // its node is active once more.
        runSeconds(0.5f);
        EXPECT_THAT(steps, ElementsAre("waiting", "released")) << "deactivated: " << deactivate;
    }
}

TEST_F(RoutineTest, AYieldedRoutineRunsAsPartOfItsCallerAndAHandleIsWaitedForUntilItsRoutineEnds) {
    walker.other = walker.startRoutine(walker.waits(0.2f));
    walker.startRoutine(walker.outer());
    EXPECT_THAT(steps, ElementsAre("waiting", "inner begins"));
    // The inner routine's two frames are over here, and its caller goes on in the same pass,
    // without waiting for another frame.
    runFrames(2);
    EXPECT_THAT(steps, ElementsAre("waiting", "inner begins", "inner ends", "outer goes on"));
    runSeconds(0.3f);
    EXPECT_THAT(steps, ElementsAre("waiting", "inner begins", "inner ends", "outer goes on", "waited",
                                   "released", "other is over"));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutineAndNamesItsComponent) {
    const RoutineHandle failing = walker.startRoutine(walker.fails());
    const RoutineHandle waiting = walker.startRoutine(walker.waits(0.1f));
    runFrames(2);
    EXPECT_FALSE(failing.isRunning());
    // Two frames are shorter than its 0.1 s wait, so it must have outlived the other routine's
    // failure.
    EXPECT_TRUE(waiting.isRunning());
    const auto errors = log.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Walker on \"Walker\""));
    EXPECT_THAT(errors[0], HasSubstr("the string snapped"));
    runSeconds(0.2f);
    EXPECT_FALSE(waiting.isRunning());
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveNode) {
    walker.node().setActive(false);
    // Calling waits() only creates the routine; its body, including the `Held` in it, does not
    // begin until it is resumed.
    const RoutineHandle handle = walker.startRoutine(walker.waits(0.1f));
    EXPECT_FALSE(handle.isRunning());
    EXPECT_THAT(steps, testing::IsEmpty()) << "the routine never ran a step";
}

// The game's own schedulers drive a routine by hand.

Routine scripted() {
    co_yield Frames{3};
    co_yield Seconds{0.5f};
    throw std::runtime_error("out of arrows");
}

TEST(RoutineByHandTest, ResumeGoesFromWaitToWaitAndHandsAnExceptionToTheCaller) {
    Routine routine = scripted();
    // Each resume runs to the next yield and leaves the wait in waitingFor(). Keeping that wait is
    // up to the caller, so the test can resume at once without letting 3 frames pass.
    ASSERT_TRUE(routine.resume());
    EXPECT_EQ(std::get<Frames>(routine.waitingFor()).count, 3);
    ASSERT_TRUE(routine.resume());
    EXPECT_EQ(std::get<Seconds>(routine.waitingFor()).count, 0.5f);
    EXPECT_THROW(routine.resume(), std::runtime_error);
    EXPECT_FALSE(routine.resume()) << "the exception ended it";
    // A routine without a coroutine counts as ended, too.
    EXPECT_FALSE(Routine().resume());
}

} // namespace
