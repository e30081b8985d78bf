/*
 * Tests the queue that runs actions on the main thread, at once or after a delay in game time,
 * next to the routines it steps. Within a frame the immediate actions run first, then the delayed
 * ones that are due. Tests queue actions that leave notes, such as outer@12 for a name and its
 * frame, let the stage run, and compare. The last test posts from the worker thread and checks
 * that everything arrives on the main one.
 */
#include "framework/tasks/lumo_async_task.h"

#include "engine/assets/asset_source.h"
#include "engine/scene/time.h"
#include "framework/tasks/async_task.h"
#include "support/stage.h"

#include <atomic>
#include <stdexcept>
#include <thread>

using testing::ElementsAre;

namespace {

class LumoAsyncTaskTest : public support::Stage {
protected:
    LumoAsyncTaskTest() : queue(LumoAsyncTask::Instance()) { runFrames(1); }

    /// Queues an action that notes the frame in which it runs.
    void queueNoting(std::string name, float delay = 0) {
        // The name is copied into the action, since the argument is gone by the time it runs.
        queue.QueueOnMainThread([this, name] { ran.push_back(name + "@" + std::to_string(frame())); }, delay);
    }
    static int frame() { return engine::time::frameCount(); }
    std::string at(const std::string& name, int frameNumber) {
        return name + "@" + std::to_string(frameNumber);
    }

    LumoAsyncTask& queue;
    std::vector<std::string> ran;
};

TEST_F(LumoAsyncTaskTest, AnActionQueuedByAnotherRunsOneFrameLater) {
    const int next = frame() + 1;
    // Although inner is queued before outer writes its note, it runs a frame later: an action
    // queued while a frame's actions run waits for the next frame.
    queue.QueueOnMainThread([this] {
        queueNoting("inner");
        ran.push_back(at("outer", frame()));
    });
    queueNoting("second");
    runFrames(3);
    EXPECT_THAT(ran, ElementsAre(at("outer", next), at("second", next), at("inner", next + 1)));
}

TEST_F(LumoAsyncTaskTest, TinyZeroAndNegativeDelaysAreImmediateAndLargerOnesAreDelayed) {
    // The border lies between 0.0001, which is immediate, and 0.0002, which is delayed but due
    // within one frame.
    const int next = frame() + 1;
    // Delayed work runs after the immediate work of its frame, so the first queued comes last.
    queueNoting("delayed", 0.0002f);
    for (const float delay : {0.0001f, 0.0f, -3.0f})
        queueNoting(std::to_string(delay), delay);
    runFrames(1);
    EXPECT_THAT(ran, ElementsAre(at(std::to_string(0.0001f), next), at(std::to_string(0.0f), next),
                                 at(std::to_string(-3.0f), next), at("delayed", next)));
}

TEST_F(LumoAsyncTaskTest, ADelayedActionFallsDueInTheFirstFrameWhoseGameTimeReachesIt) {
    const float queuedAt = engine::time::now();
    // Stays negative if the action never runs, which fails the lower bound. The upper bound allows
    // one frame plus 1e-4 for rounding.
    float ranAt = -1;
    queue.QueueOnMainThread([&] { ranAt = engine::time::now(); }, 0.1f);
    runSeconds(0.5f);
    const float frameLength = 1.0f / engine::time::defaultFrameRate;
    EXPECT_GE(ranAt, queuedAt + 0.1f);
    EXPECT_LT(ranAt, queuedAt + 0.1f + frameLength + 1e-4f);
}

TEST_F(LumoAsyncTaskTest, AtATimeScaleOfZeroDelaysAndTimedWaitsNeverFallDue) {
    engine::time::setScale(0);
    runFrames(1);
    queueNoting("delayed", 0.05f);
    bool waited = false;
    // The flag goes in as a parameter because parameters are copied into the coroutine, while
    // captures would die with the temporary lambda.
    queue.addCoroutine([](bool* done) -> engine::Routine {
        co_yield engine::Seconds{0.05f};
        *done = true;
    }(&waited));
    runSeconds(2);
    EXPECT_THAT(ran, ElementsAre());
    EXPECT_FALSE(waited);

    engine::time::setScale(1);
    runSeconds(0.2f);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_TRUE(waited);
}

TEST_F(LumoAsyncTaskTest, RemovingADelayedActionTakesOneEntryOfItAndNeverAnImmediateOne) {
    int count = 0;
    const LumoAsyncTask::Action action = [&count] { ++count; };
    queue.QueueOnMainThread(action, 0.05f);
    queue.QueueOnMainThread(action, 0.05f);
    queue.QueueOnMainThread(action);
    // Of the three entries of this action one delayed entry goes, leaving the other delayed one
    // and the immediate one: count ends at 2.
    queue.RemoveQueueOnMainThread(action);
    queue.RemoveQueueOnMainThread([] {}); // A new action equals no queued one.
    runSeconds(0.5f);
    EXPECT_EQ(count, 2);

    queue.QueueOnMainThread(action, 0.05f);
    queue.QueueOnMainThread([&count] { count += 10; }, 0.1f);
    queue.RemoveAllDelayedWork();
    runSeconds(0.5f);
    EXPECT_EQ(count, 2);
}

TEST_F(LumoAsyncTaskTest, AFailingActionIsLoggedAndTheRestOfTheFrameStillRuns) {
    const int next = frame() + 1;
    queue.QueueOnMainThread([] { throw std::runtime_error("no such screen"); });
    queueNoting("after");
    queue.QueueOnMainThread([] { throw std::runtime_error("no such sound"); }, 0.01f);
    queueNoting("delayed", 0.01f);
    bool stepped = false;
    queue.addCoroutine([](bool* done) -> engine::Routine {
        *done = true;
        // Without co_return the lambda would be no coroutine.
        co_return;
    }(&stepped));
    runSeconds(0.1f);

    EXPECT_THAT(log.takeErrors(),
                ElementsAre(testing::HasSubstr("no such screen"), testing::HasSubstr("no such sound")));
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], at("after", next));
    EXPECT_TRUE(stepped) << "the routines of the frame ran";
}

TEST_F(LumoAsyncTaskTest, WorkerThreadResultsComeBackOnTheMainThread) {
    constexpr int posts = 20;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the worker changes it while the test runs; arrived and allOnMain are plain
    // since actions on the main thread change them.
    std::atomic<int> offered = 0;
    int arrived = 0;
    bool allOnMain = true;
    for (int post = 0; post < posts; ++post)
        AsyncTask::Instance().RunWhenFree([&, post] {
            ++offered;
            LumoAsyncTask::Instance().QueueOnMainThread(
                [&] {
                    ++arrived;
                    allOnMain &= std::this_thread::get_id() == mainThread;
                },
                post % 2 == 0 ? 0 : 0.05f);
        });
    // Frames run meanwhile, as the game's would.
    runFrames(2);
    // Once the worker is idle all 20 posts are queued, so the 0.1 seconds that follow cover even
    // the delays of 0.05.
    AsyncTask::Instance().WaitUntilIdle();
    runSeconds(0.1f);
    EXPECT_EQ(arrived, posts);
    EXPECT_EQ(offered, posts);
    EXPECT_TRUE(allOnMain);
}

} // namespace
