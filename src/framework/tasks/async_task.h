#pragma once

#include "framework/lifetime/singleton.h"

#include <array>
#include <functional>
#include <memory>

template <class T>
class QueuePool;

/// The game's one worker thread. Its actions must not touch engine objects: they hand their results back
/// through `LumoAsyncTask::QueueOnMainThread`. An exception ends only the action that threw it.
class AsyncTask : public Singleton<AsyncTask> {
public:
    using Action = std::function<void()>;

    static constexpr int maxThreads = 1;

    /// Refuses, and drops the action, while the worker is running another.
    bool RunAsync(Action action);

    /// For work that must not be lost: the offer stands until the worker is free to take it.
    void RunWhenFree(Action action);

    /// Returns once the worker has nothing left to do. Never call it from an action.
    void WaitUntilIdle();

    /// Stops the worker for good, after the action that it is running, and waits for that action to end. An
    /// action may call it too.
    void Quit();

private:
    friend Singleton;
    AsyncTask();
    ~AsyncTask();

    static void work(const Action& action);

    QueuePool<Action>& pool() { return *container[0]; }

    std::array<std::unique_ptr<QueuePool<Action>>, maxThreads> container;
};
