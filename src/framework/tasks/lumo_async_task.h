#pragma once

#include "framework/lifetime/lumo_singleton.h"
#include "framework/tasks/coroutine_scheduler.h"

#include <atomic>
#include <mutex>

/// The main thread's queue, and the game's own scheduler of routines. Both outlive scenes, so what is handed
/// to them holds `Ref`s, never a bare `this`.
class LumoAsyncTask final : public LumoSingleton<LumoAsyncTask> {
public:
    /// Any callable. Copies of one `Action` are equal, which is how a queued one is named again.
    class Action {
    public:
        template <class Callable>
        requires(!std::same_as<Callable, Action> && std::invocable<Callable&>) Action(Callable callable)
            : call(std::make_shared<std::function<void()>>(std::move(callable))) {}

        void operator()() const { (*call)(); }
        bool operator==(const Action&) const = default;

    private:
        std::shared_ptr<std::function<void()>> call;
    };

    /// Runs the action in the next frame, or once `time` game seconds have passed since the last one.
    /// Any thread may call it.
    void QueueOnMainThread(Action action, float time = 0);

    /// Removes the first delayed entry of this action.
    void RemoveQueueOnMainThread(const Action& action);
    void RemoveAllDelayedWork();

    /// Null for an empty routine. `CoroutineScheduler` says what a routine may yield.
    std::shared_ptr<CoroutineNode> addCoroutine(engine::Routine fiber);

private:
    struct DelayedQueueItem {
        /// The game time at which it falls due.
        float time;
        Action action;
    };

    void OnAwake() override;
    void update() override;
    void runActions();
    void runDueActions();

    std::atomic<float> mTime = 0;
    CoroutineScheduler scheduler;

    std::mutex actionsLock;
    std::vector<Action> _actions;
    std::vector<Action> _currentActions;

    std::mutex delayedLock;
    std::vector<DelayedQueueItem> _delayed;
    std::vector<DelayedQueueItem> _currentDelayed;
};
