#pragma once

#include "framework/input/drag_processor.h"

/// The shooter's `DragProcessor`: it binds one handler to each drag event, for as long as it lives.
class InputManager final : public DragProcessor {
public:
    /// Replaces the handlers and switches processing on. Any of them may be empty.
    void SetEvent(std::function<void(engine::Vec3)> start, std::function<void(engine::Vec3)> dragging,
                  std::function<MoveEndStatus(engine::Vec3)> end);

    /// Removes the handlers and switches processing off.
    void Clear();

    /// Starts a drag as if a touch had begun.
    void ForceDragging() { StartDragging(); }

private:
    void onDestroy() override { unsubscribe(); }
    void unsubscribe();

    engine::Subscription m_actionInputStart{};
    engine::Subscription m_actionInputIng{};
    engine::Subscription m_actionInputEnd{};
};
