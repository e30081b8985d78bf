#pragma once

#include "engine/scene/routine.h"

/// A routine on a `CoroutineScheduler`. Another routine yields it to wait for its end.
struct CoroutineNode final : engine::Operation {
    static constexpr int notWaiting = -1;

    explicit CoroutineNode(engine::Routine fiber) : fiber(std::move(fiber)) {}

    bool isDone() const override { return finished; }

    CoroutineNode* listPrevious = nullptr;
    std::shared_ptr<CoroutineNode> listNext;
    engine::Routine fiber;
    bool finished = false;
    int waitForFrame = notWaiting;
    float waitForTime = notWaiting;
    std::shared_ptr<const CoroutineNode> waitForCoroutine;
};

/// Steps routines that belong to no component, newest first. They may yield `Frames`, `Seconds` of game time,
/// another `Routine` or a `CoroutineNode`; the engine's operations are for the engine's own routines.
class CoroutineScheduler {
public:
    static constexpr float Approximate = 0.001f;

    /// The first step comes at the next pass. Null for an empty routine.
    std::shared_ptr<CoroutineNode> StartCoroutine(engine::Routine fiber);

    void AddCoroutine(std::shared_ptr<CoroutineNode> node);
    void RemoveCoroutine(std::shared_ptr<CoroutineNode> node);
    /// Drops every routine; none counts as finished.
    void StopAllCoroutines();
    bool HasCoroutines() const { return first != nullptr; }

    /// One pass: resumes each routine whose wait is over. An exception ends the pass.
    void UpdateAllCoroutines(int frame, float time);
    /// Runs one routine to its next wait.
    void UpdateCoroutine(const std::shared_ptr<CoroutineNode>& node);

    static bool approximate(float f1, float f2) { return f1 - f2 > -Approximate && f1 - f2 < Approximate; }

private:
    bool endWait(CoroutineNode& node) const;
    void beginWait(CoroutineNode& node) const;
    void finish(const std::shared_ptr<CoroutineNode>& node);

    std::shared_ptr<CoroutineNode> first;
    int currentFrame = 0;
    float currentTime = 0;
};
