#pragma once

#include <any>

/// What a state machine tells its listeners about a change.
template <class T>
struct StateParam {
    T prevGameState{};
    T NowGameState{};
    /// The payload, if the change has one.
    std::any obj;
};
