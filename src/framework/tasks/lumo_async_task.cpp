#include "framework/tasks/lumo_async_task.h"

#include "engine/core/log.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <exception>

namespace {

/// A delay up to this many seconds runs in the next frame, as no delay does.
constexpr float immediateAtMost = 0.0001f;

/// One queued action that fails is reported and ends only itself: the others of its batch were already
/// taken from the queue and would otherwise be lost.
void runReporting(const LumoAsyncTask::Action& action) {
    try {
        action();
    } catch (const std::exception& error) {
        engine::log::error("LumoAsyncTask: a queued action failed: {}", error.what());
    } catch (...) {
        engine::log::error("LumoAsyncTask: a queued action failed");
    }
}

} // namespace

void LumoAsyncTask::QueueOnMainThread(Action action, float time) {
    if (time > immediateAtMost) {
        const std::lock_guard lock(delayedLock);
        _delayed.push_back({mTime + time, std::move(action)});
    } else {
        const std::lock_guard lock(actionsLock);
        _actions.push_back(std::move(action));
    }
}

void LumoAsyncTask::RemoveQueueOnMainThread(const Action& action) {
    const std::lock_guard lock(delayedLock);
    const auto found = std::ranges::find(_delayed, action, &DelayedQueueItem::action);
    if (found != _delayed.end())
        _delayed.erase(found);
}

void LumoAsyncTask::RemoveAllDelayedWork() {
    const std::lock_guard lock(delayedLock);
    _delayed.clear();
}

std::shared_ptr<CoroutineNode> LumoAsyncTask::addCoroutine(engine::Routine fiber) {
    return scheduler.StartCoroutine(std::move(fiber));
}

void LumoAsyncTask::OnAwake() {
    joinGlobalNode();
    mTime = engine::time::now();
}

void LumoAsyncTask::update() {
    mTime = engine::time::now();
    runActions();
    runDueActions();
    scheduler.UpdateAllCoroutines(engine::time::frameCount(), engine::time::now());
}

void LumoAsyncTask::runActions() {
    {
        const std::lock_guard lock(actionsLock);
        if (_actions.empty())
            return;
        // The batch is fixed here: what its actions queue waits for the next frame.
        _currentActions.clear();
        _currentActions.swap(_actions);
    }
    for (const Action& action : _currentActions)
        runReporting(action);
}

void LumoAsyncTask::runDueActions() {
    const float now = mTime;
    {
        const std::lock_guard lock(delayedLock);
        if (_delayed.empty())
            return;
        _currentDelayed.clear();
        const auto due = [now](const DelayedQueueItem& item) { return item.time <= now; };
        std::ranges::copy_if(_delayed, std::back_inserter(_currentDelayed), due);
        std::erase_if(_delayed, due);
    }
    for (const DelayedQueueItem& item : _currentDelayed)
        runReporting(item.action);
}
