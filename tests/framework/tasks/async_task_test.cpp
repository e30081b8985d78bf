/*
 * Tests work handed from the test's thread to background threads, by AsyncTask, whose RunAsync
 * refuses an offer while it is busy, and by QueuePool, which queues its items. Actions write to a
 * Journal, and a Gate can hold the first one in place so that the test knows what is running while
 * it queues, resets or quits. The usual order is to offer the held action, wait until it has
 * begun, act, open the gate, wait for idle and read the journal.
 */
#include "framework/tasks/async_task.h"

#include "framework/tasks/queue_pool.h"

#include <gmock/gmock.h>

#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using testing::ElementsAre;

namespace {

/// What the actions did, in the order they did it. Any thread.
class Journal {
public:
    void write(std::string entry) {
        const std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }
    // Actions write from a worker while the test may read, so both sides lock; the caller gets a
    // copy made under the lock.
    std::vector<std::string> read() {
        const std::lock_guard lock(mutex);
        return entries;
    }

private:
    std::mutex mutex;
    std::vector<std::string> entries;
};

/// An action that tells when it has begun, and then holds the worker until it is let go.
class Gate {
public:
    // Promises can be set and waited for once, so a gate serves a single run of one action. The
    // action refers to the gate and the journal, which must both outlive it; unless open is
    // called, the worker waits forever.
    std::function<void()> action(Journal& journal) {
        return [this, &journal] {
            begun.set_value();
            opened.get_future().wait();
            journal.write("held");
        };
    }
    void waitUntilBegun() { begun.get_future().wait(); }
    void open() { opened.set_value(); }

private:
    std::promise<void> begun;
    std::promise<void> opened;
};

TEST(AsyncTaskThreadTest, QueuedWorkRunsInOrderAndAnOfferWhileBusyIsDropped) {
    AsyncTask& worker = AsyncTask::Instance();
    Journal journal;
    Gate gate;
    ASSERT_TRUE(worker.RunAsync(gate.action(journal)));
    gate.waitUntilBegun();

    EXPECT_FALSE(worker.RunAsync([&] { journal.write("dropped"); })) << "the worker is running an action";
    worker.RunWhenFree([&] { journal.write("kept"); });
    gate.open();
    worker.WaitUntilIdle();

    EXPECT_THAT(journal.read(), ElementsAre("held", "kept"));
    EXPECT_TRUE(worker.RunAsync([&] { journal.write("idle again"); }));
    worker.WaitUntilIdle();
    EXPECT_THAT(journal.read(), ElementsAre("held", "kept", "idle again"));
}

TEST(AsyncTaskThreadTest, AnActionThatThrowsLeavesTheWorkerIdleAndAccepting) {
    AsyncTask& worker = AsyncTask::Instance();
    ASSERT_TRUE(worker.RunAsync([] { throw std::runtime_error("the disk is full"); }));
    // Waiting first matters: an offer made while the worker is busy would be refused. The int
    // thrown next checks that exceptions not derived from std::exception are caught too.
    worker.WaitUntilIdle();
    ASSERT_TRUE(worker.RunAsync([] { throw 42; }));
    worker.WaitUntilIdle();

    Journal journal;
    EXPECT_TRUE(worker.RunAsync([&] { journal.write("after"); }));
    worker.WaitUntilIdle();
    EXPECT_THAT(journal.read(), ElementsAre("after"));
}

TEST(AsyncTaskThreadTest, AnEmptyActionIsRefused) {
    EXPECT_FALSE(AsyncTask::Instance().RunAsync({}));
    EXPECT_EQ(AsyncTask::Instance().RunAsync([] {}), true) << "and the worker stays usable";
}

TEST(QueuePoolThreadTest, ItemsQueuedBeforeTheThreadTakesThemAllRunInOrder) {
    Journal journal;
    Gate gate;
    // Declared after the journal and the gate, so it is destroyed before them.
    QueuePool<std::function<void()>> pool([](const std::function<void()>& item) { item(); });
    pool.Enqueue(gate.action(journal));
    gate.waitUntilBegun();
    EXPECT_EQ(pool.State(), QueuePoolState::Working);
    for (const char* name : {"first", "second", "third"})
        pool.Enqueue([&journal, name] { journal.write(name); });
    gate.open();
    pool.WaitUntilIdle();

    EXPECT_EQ(pool.State(), QueuePoolState::Eagering);
    EXPECT_THAT(journal.read(), ElementsAre("held", "first", "second", "third"));
}

TEST(QueuePoolThreadTest, AfterQuittingTheItemInHandEndsAndNothingQueuedRuns) {
    Journal journal;
    Gate gate;
    QueuePool<std::function<void()>> pool([](const std::function<void()>& item) { item(); });
    pool.Enqueue(gate.action(journal));
    gate.waitUntilBegun();
    pool.Enqueue([&] { journal.write("queued before the quit"); });

    // The quit comes while the first item is held, so the second is surely still queued. The gate
    // must open before the join, which waits for the held item to end.
    pool.QuitQueuePool();
    gate.open();
    pool.QuitAndJoin();
    pool.Enqueue([&] { journal.write("queued after the quit"); });

    EXPECT_THAT(journal.read(), ElementsAre("held"));
    EXPECT_EQ(pool.State(), QueuePoolState::Eagering) << "so an offer after a quit is still taken, and lost";
}

TEST(QueuePoolThreadTest, AResetDropsWhatIsQueuedAndWaitsForTheNextItem) {
    Journal journal;
    Gate gate;
    QueuePool<std::function<void()>> pool([](const std::function<void()>& item) { item(); });
    pool.Enqueue(gate.action(journal));
    gate.waitUntilBegun();
    pool.Enqueue([&] { journal.write("dropped"); });

    // The reset blocks until another item arrives, so it runs on its own thread. It returns while
    // the first item is still held, since the gate opens after get.
    std::future<void> reset = std::async(std::launch::async, [&] { pool.ResetQueuePool(); });
    // The reset marks the pool idle under the lock it then waits on, so the next item reaches it waiting.
    while (pool.State() != QueuePoolState::Eagering)
        std::this_thread::yield();
    pool.Enqueue([&] { journal.write("after the reset"); });
    reset.get();
    gate.open();
    pool.WaitUntilIdle();

    EXPECT_THAT(journal.read(), ElementsAre("held", "after the reset"));
}

TEST(AsyncTaskThreadTest, AfterAQuitFromTheMainThreadNothingMoreRuns) {
    AsyncTask& worker = AsyncTask::Instance();
    Journal journal;
    ASSERT_TRUE(worker.RunAsync([&] { journal.write("saved"); }));
    worker.Quit();
    EXPECT_TRUE(worker.RunAsync([&] { journal.write("too late"); })) << "the offer is taken, and lost";
    worker.WaitUntilIdle();
    // The quit may come before or after the worker takes the first action, so both outcomes are
    // right; the late action must be absent in either.
    EXPECT_THAT(journal.read(), testing::AnyOf(ElementsAre("saved"), ElementsAre()));
}

TEST(AsyncTaskThreadTest, AfterAQuitFromAnActionNothingMoreRuns) {
    AsyncTask& worker = AsyncTask::Instance();
    Journal journal;
    ASSERT_TRUE(worker.RunAsync([&] {
        journal.write("last");
        // Quit runs on the worker's own thread here and must return without waiting for that
        // thread to end.
        AsyncTask::Instance().Quit();
    }));
    worker.WaitUntilIdle();
    worker.RunAsync([&] { journal.write("too late"); });
    worker.WaitUntilIdle();
    EXPECT_THAT(journal.read(), ElementsAre("last"));
}

} // namespace
