/*
 * Tests when coroutines run by CoroutineScheduler start, resume and end. Small routines note the
 * frame or game time of their steps in a list that the test passes by pointer, and the differences
 * between entries give the length of a wait. The fixture's tests add routines through the shared
 * LumoAsyncTask and let the stage run frames; the list tests use a scheduler directly. A routine
 * may resume in a later frame, so its list must outlive it.
 */
#include "framework/tasks/lumo_async_task.h"

#include "engine/assets/asset_source.h"
#include "engine/scene/time.h"
#include "support/stage.h"

#include <stdexcept>

using testing::ElementsAre;

namespace {

/// The frames in which a routine took its steps.
using Steps = std::vector<int>;

int frame() {
    return engine::time::frameCount();
}

engine::Routine yieldingFrames(Steps* steps, int frames) {
    steps->push_back(frame());
    co_yield engine::Frames{frames};
    steps->push_back(frame());
}

engine::Routine yieldingNothing(Steps* steps) {
    steps->push_back(frame());
    co_yield std::shared_ptr<const engine::Operation>();
    steps->push_back(frame());
}

engine::Routine yieldingSeconds(std::vector<float>* times, float seconds) {
    times->push_back(engine::time::now());
    co_yield engine::Seconds{seconds};
    times->push_back(engine::time::now());
}

engine::Routine waitingFor(Steps* steps, std::shared_ptr<CoroutineNode> other) {
    steps->push_back(frame());
    co_yield other;
    steps->push_back(frame());
}

engine::Routine yielding(Steps* steps, std::shared_ptr<engine::Operation> operation) {
    steps->push_back(frame());
    co_yield operation;
    steps->push_back(frame());
}

class CoroutineSchedulerTest : public support::Stage {
protected:
    CoroutineSchedulerTest() : queue(LumoAsyncTask::Instance()) { runFrames(1); }

    LumoAsyncTask& queue;
};

TEST_F(CoroutineSchedulerTest, AWaitOfNFramesResumesNFramesAfterTheStep) {
    // For a wait of 3 and a first step in frame 10, the second step must come in frame 13; waits
    // of 0 and 1 both give 11.
    struct Case {
        int frames;
        int resumedAfter;
    };
    // Yielding nothing counts as one frame; zero frames resume at the next pass.
    for (const Case& wait : {Case{1, 1}, Case{3, 3}, Case{0, 1}}) {
        Steps steps;
        queue.addCoroutine(yieldingFrames(&steps, wait.frames));
        runFrames(6);
        ASSERT_EQ(steps.size(), 2u) << wait.frames;
        EXPECT_EQ(steps[1] - steps[0], wait.resumedAfter) << wait.frames;
    }
    Steps steps;
    queue.addCoroutine(yieldingNothing(&steps));
    runFrames(3);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1] - steps[0], 1);
}

TEST_F(CoroutineSchedulerTest, ARoutineStartsAtTheNextPassWhichMayBeInThisFrame) {
    Steps outside;
    const int next = frame() + 1;
    queue.addCoroutine(yieldingFrames(&outside, 1));
    EXPECT_TRUE(outside.empty()) << "starting a routine does not run it";

    Steps queued;
    // The queued action runs first in the next frame and adds its routine, which still starts in
    // that same frame; hence both lists hold next.
    queue.QueueOnMainThread([&] { queue.addCoroutine(yieldingFrames(&queued, 1)); });
    runFrames(1);
    EXPECT_THAT(outside, ElementsAre(next));
    EXPECT_THAT(queued, ElementsAre(next)) << "queued actions run before the routines of their frame";
}

TEST_F(CoroutineSchedulerTest, AWaitInSecondsIsInGameTime) {
    std::vector<float> times;
    engine::time::setScale(0.5f);
    // The new scale holds from the next frame on, so one frame runs before the routine is added.
    // The wait of 0.25 game seconds then needs 0.5 real seconds, which falls between the checks at
    // 0.4 and 0.6.
    runFrames(1);
    queue.addCoroutine(yieldingSeconds(&times, 0.25f));
    runSeconds(0.4f);
    EXPECT_EQ(times.size(), 1u) << "0.4 real seconds are 0.2 game seconds";
    runSeconds(0.2f);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_GE(times[1] - times[0], 0.25f);
}

engine::Routine taking(Steps* steps, int frames) {
    // A yield follows every step, so the routine ends one pass after its last step and not in it.
    for (int step = 0; step < frames; ++step) {
        steps->push_back(frame());
        co_yield engine::nextFrame;
    }
}

TEST_F(CoroutineSchedulerTest, ARoutineThatYieldsAnotherResumesAtThePassAfterItsEnd) {
    Steps inner;
    Steps outer;
    // With steps in frames 10, 11 and 12, the inner routine ends in 13. The waiter was looked at
    // earlier in that pass, although it was added later, so it goes on in 14, which is inner[2] +
    // 2.
    const std::shared_ptr<CoroutineNode> slow = queue.addCoroutine(taking(&inner, 3));
    queue.addCoroutine(waitingFor(&outer, slow));
    runFrames(6);
    ASSERT_EQ(inner.size(), 3u);
    EXPECT_TRUE(slow->finished);
    // The inner one ends in the pass after its last step; the waiter was walked before it in that pass.
    EXPECT_THAT(outer, ElementsAre(inner[0], inner[2] + 2));
}

TEST_F(CoroutineSchedulerTest, AnUnexpectedYieldFailsThePassAndTheRoutineGoesOnAtTheNext) {
    Steps steps;
    // A Request is an operation that the scheduler does not wait for: the error is logged once and
    // the routine takes its second step in the next frame.
    queue.addCoroutine(yielding(&steps, engine::Request<int>::start([] { return 1; })));
    runFrames(1);
    EXPECT_THAT(log.takeErrors(), ElementsAre(testing::HasSubstr(
                                      "CoroutineScheduler: Unexpected coroutine yield type: Request")));
    runFrames(1);
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(CoroutineSchedulerTest, OpeningABundleIsNotWaitedFor) {
    Steps steps;
    queue.addCoroutine(
        yielding(&steps, engine::Bundle::openAsync((dataFolder.path() / "missing.ab").string())));
    runFrames(2);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1] - steps[0], 1);
}

engine::Routine failing(Steps* steps) {
    steps->push_back(frame());
    co_yield engine::nextFrame;
    throw std::runtime_error("the target is gone");
}

TEST_F(CoroutineSchedulerTest, ARoutineThatThrowsEndsAndLetsItsWaitersGoOn) {
    Steps failed;
    Steps waiter;
    // The throw comes at the second pass; the node then counts as finished, which frees the
    // waiter.
    const std::shared_ptr<CoroutineNode> node = queue.addCoroutine(failing(&failed));
    queue.addCoroutine(waitingFor(&waiter, node));
    runFrames(4);
    EXPECT_THAT(log.takeErrors(), ElementsAre(testing::HasSubstr("the target is gone")));
    EXPECT_TRUE(node->finished);
    EXPECT_EQ(waiter.size(), 2u);
}

engine::Routine counting(int* count) {
    while (true) {
        ++*count;
        co_yield engine::nextFrame;
    }
}

TEST(CoroutineSchedulerListTest, RemovingAndStoppingKeepTheListWhole) {
    CoroutineScheduler scheduler;
    EXPECT_EQ(scheduler.StartCoroutine(engine::Routine()), nullptr);
    int count = 0;
    const auto a = scheduler.StartCoroutine(counting(&count));
    const auto b = scheduler.StartCoroutine(counting(&count));
    const auto c = scheduler.StartCoroutine(counting(&count));
    // Taking out the middle node must keep a and c linked. A count of 2 after one pass also shows
    // that StartCoroutine itself runs no step.
    scheduler.RemoveCoroutine(b);
    scheduler.UpdateAllCoroutines(1, 1);
    EXPECT_EQ(count, 2) << "a and c";
    scheduler.RemoveCoroutine(c);
    scheduler.RemoveCoroutine(a);
    EXPECT_FALSE(scheduler.HasCoroutines());

    scheduler.AddCoroutine(a);
    scheduler.AddCoroutine(c);
    scheduler.StopAllCoroutines();
    EXPECT_FALSE(scheduler.HasCoroutines());
    // Stopping unlinks the nodes without marking them finished.
    EXPECT_FALSE(a->finished);
    EXPECT_EQ(a->listNext, nullptr);
}

TEST(CoroutineSchedulerListTest, ApproximateIsStrictlyWithinAThousandth) {
    EXPECT_TRUE(CoroutineScheduler::approximate(-1.0005f, -1));
    EXPECT_FALSE(CoroutineScheduler::approximate(-1.002f, -1));
    EXPECT_FALSE(CoroutineScheduler::approximate(0, -1));
}

} // namespace
