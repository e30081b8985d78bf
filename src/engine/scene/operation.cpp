#include "engine/scene/operation.h"

#include "engine/core/guard.h"
#include "engine/scene/world.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex queueMutex;
std::vector<std::function<void()>> queued;

} // namespace

void atNextFrame(std::function<void()> work) {
    const std::lock_guard lock(queueMutex);
    queued.push_back(std::move(work));
}

void runQueuedWork() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(queueMutex);
        batch.swap(queued);
    }
    // Work that this work queues waits for the next frame.
    for (auto& work : batch)
        guard("work queued for the next frame", work);
}

} // namespace engine
