#pragma once

#include "engine/core/object.h"

namespace engine {
class EventSystem;
}

/// Blocks all input to the interface for a while.
class EvenySystemHelper {
public:
    /// Does nothing while input is blocked already.
    static void Disable();
    static void Enable();

private:
    /// The event system that `Disable` switched off.
    static inline engine::Ref<engine::EventSystem> current;
};
