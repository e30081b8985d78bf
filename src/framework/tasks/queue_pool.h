#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>

enum class QueuePoolState {
    Working = 1,
    /// Idle, and accepting work.
    Eagering = 2,
};

/// One thread that hands queued items to a callback, one at a time and in order.
/// An item that tests false stands for "no item".
template <class T>
class QueuePool {
public:
    /// Starts the thread.
    explicit QueuePool(std::function<void(const T&)> worker)
        : worker(std::move(worker)), WorkThread([this] { Run(); }) {}

    ~QueuePool() { QuitAndJoin(); }

    QueuePoolState State() const { return _state; }

    void Enqueue(T item) {
        const std::lock_guard lock(_locker);
        Pool.push(std::move(item));
        pulse();
    }

    /// The thread ends after the item in hand; what is still queued is never run. Any thread may call it.
    void QuitQueuePool() {
        const std::lock_guard lock(_locker);
        Loop = false;
        pulse();
    }

    /// Quits, and waits for the thread to end. Called by the item in hand, it lets the thread end by itself.
    void QuitAndJoin() {
        QuitQueuePool();
        if (!WorkThread.joinable())
            return;
        if (WorkThread.get_id() == std::this_thread::get_id())
            WorkThread.detach();
        else
            WorkThread.join();
    }

    /// Drops what is queued, then waits for the next `Enqueue` or `QuitQueuePool`.
    void ResetQueuePool() {
        std::unique_lock lock(_locker);
        Pool = {};
        _state = QueuePoolState::Eagering;
        changed.notify_all();
        changed.wait(lock, [this, seen = pulses] { return pulses != seen; });
    }

    /// Returns once no item is in hand and none will be taken.
    void WaitUntilIdle() {
        std::unique_lock lock(_locker);
        changed.wait(lock, [this] { return _state == QueuePoolState::Eagering && (Pool.empty() || !Loop); });
    }

private:
    void Run() {
        while (Loop) {
            if (const T item = Dequeue(); item && worker)
                worker(item);
            const std::lock_guard lock(_locker);
            _state = QueuePoolState::Eagering;
            changed.notify_all();
        }
    }

    /// Waits for an item. Gives none once the pool has quit.
    T Dequeue() {
        std::unique_lock lock(_locker);
        changed.wait(lock, [this] { return !Pool.empty() || !Loop; });
        if (!Loop)
            return T{};
        _state = QueuePoolState::Working;
        T item = std::move(Pool.front());
        Pool.pop();
        return item;
    }

    void pulse() {
        ++pulses;
        changed.notify_all();
    }

    std::queue<T> Pool;
    std::mutex _locker;
    std::condition_variable changed;
    unsigned pulses = 0;
    std::atomic<bool> Loop = true;
    std::atomic<QueuePoolState> _state = QueuePoolState::Eagering;
    std::function<void(const T&)> worker;
    /// Last, so that it starts when everything else is ready.
    std::thread WorkThread;
};
