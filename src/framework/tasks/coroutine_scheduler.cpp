#include "framework/tasks/coroutine_scheduler.h"

#include "engine/assets/asset_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

#include <stdexcept>
#include <variant>

namespace {

/// Opening a bundle is not waited for: the routine goes on at the next pass.
bool isBundleRequest(const engine::Operation& operation) {
    return dynamic_cast<const engine::Request<std::shared_ptr<engine::Bundle>>*>(&operation) != nullptr;
}

} // namespace

std::shared_ptr<CoroutineNode> CoroutineScheduler::StartCoroutine(engine::Routine fiber) {
    if (!fiber)
        return nullptr;
    auto node = std::make_shared<CoroutineNode>(std::move(fiber));
    AddCoroutine(node);
    return node;
}

void CoroutineScheduler::AddCoroutine(std::shared_ptr<CoroutineNode> node) {
    node->listPrevious = nullptr;
    node->listNext = first;
    if (first)
        first->listPrevious = node.get();
    first = std::move(node);
}

void CoroutineScheduler::RemoveCoroutine(std::shared_ptr<CoroutineNode> node) {
    const std::shared_ptr<CoroutineNode> next = node->listNext;
    CoroutineNode* const previous = node->listPrevious;
    if (previous)
        previous->listNext = next;
    else if (node == first)
        first = next;
    if (next)
        next->listPrevious = previous;
    node->listNext.reset();
    node->listPrevious = nullptr;
}

void CoroutineScheduler::StopAllCoroutines() {
    // Unlinked one by one, so that a pass under way cannot reach a node that is gone.
    while (first)
        RemoveCoroutine(first);
}

void CoroutineScheduler::UpdateAllCoroutines(int frame, float time) {
    currentFrame = frame;
    currentTime = time;
    // Each successor is taken before its node runs, which may remove it from the list.
    for (std::shared_ptr<CoroutineNode> node = first; node;) {
        std::shared_ptr<CoroutineNode> next = node->listNext;
        if (endWait(*node))
            UpdateCoroutine(node);
        node = std::move(next);
    }
}

bool CoroutineScheduler::endWait(CoroutineNode& node) const {
    if (node.waitForFrame > 0 && currentFrame >= node.waitForFrame) {
        node.waitForFrame = CoroutineNode::notWaiting;
        return true;
    }
    if (node.waitForTime > 0 && currentTime >= node.waitForTime) {
        node.waitForTime = CoroutineNode::notWaiting;
        return true;
    }
    if (node.waitForCoroutine && node.waitForCoroutine->finished) {
        node.waitForCoroutine.reset();
        return true;
    }
    // A routine that has not run yet, or whose last wait was spent.
    return node.waitForFrame == CoroutineNode::notWaiting &&
           approximate(node.waitForTime, CoroutineNode::notWaiting) && !node.waitForCoroutine;
}

void CoroutineScheduler::UpdateCoroutine(const std::shared_ptr<CoroutineNode>& node) {
    bool waiting = false;
    try {
        waiting = node->fiber.resume();
    } catch (...) {
        // The routine has ended, so whoever waits for it may go on.
        finish(node);
        throw;
    }
    if (waiting)
        beginWait(*node);
    else
        finish(node);
}

void CoroutineScheduler::beginWait(CoroutineNode& node) const {
    const engine::Wait& wait = node.fiber.waitingFor();
    if (const auto* frames = std::get_if<engine::Frames>(&wait)) {
        node.waitForFrame = frames->count + currentFrame;
    } else if (const auto* seconds = std::get_if<engine::Seconds>(&wait)) {
        node.waitForTime = seconds->count + currentTime;
    } else {
        const auto& operation = std::get<std::shared_ptr<const engine::Operation>>(wait);
        if (!operation) {
            // Nothing to wait for counts as one frame.
            node.waitForFrame = 1 + currentFrame;
        } else if (auto awaited = std::dynamic_pointer_cast<const CoroutineNode>(operation)) {
            node.waitForCoroutine = std::move(awaited);
        } else if (const engine::Operation& yielded = *operation; isBundleRequest(yielded)) {
            engine::log::info("{}", engine::shortTypeName(typeid(yielded)));
        } else {
            throw std::invalid_argument("CoroutineScheduler: Unexpected coroutine yield type: " +
                                        engine::shortTypeName(typeid(yielded)));
        }
    }
}

void CoroutineScheduler::finish(const std::shared_ptr<CoroutineNode>& node) {
    node->finished = true;
    RemoveCoroutine(node);
}
