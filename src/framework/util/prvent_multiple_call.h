#pragma once

#include <utility>

/// Keeps a second call out while the first is under way.
class PrventMultipleCall {
public:
    enum class RunningStatus { NotEntry, Running };

    /// True when a call was already under way. One is under way afterwards in any case.
    bool entry() { return std::exchange(_status, RunningStatus::Running) == RunningStatus::Running; }

    void reset() { _status = RunningStatus::NotEntry; }

private:
    RunningStatus _status = RunningStatus::NotEntry;
};
