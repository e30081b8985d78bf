#include "framework/tasks/async_task.h"

#include "framework/tasks/queue_pool.h"

AsyncTask::AsyncTask() {
    container[0] = std::make_unique<QueuePool<Action>>(&AsyncTask::work);
}

AsyncTask::~AsyncTask() = default;

bool AsyncTask::RunAsync(Action action) {
    // The state is read apart from the queue's lock: a post that races with the end of an action is taken
    // or refused one action early or late, which no caller minds.
    if (!action || pool().State() != QueuePoolState::Eagering)
        return false;
    pool().Enqueue(std::move(action));
    return true;
}

void AsyncTask::RunWhenFree(Action action) {
    if (action)
        pool().Enqueue(std::move(action));
}

void AsyncTask::WaitUntilIdle() {
    pool().WaitUntilIdle();
}

void AsyncTask::Quit() {
    pool().QuitAndJoin();
}

void AsyncTask::work(const Action& action) {
    // The worker outlives whatever an action does; a failed action simply has no effect.
    try {
        action();
    } catch (...) {
    }
}
