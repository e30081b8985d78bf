#include "framework/input/input_manager.h"

namespace {

template <class... Args>
void unsubscribeFrom(engine::Event<Args...>& event, engine::Subscription& subscription) {
    event.remove(subscription);
    subscription = {};
}

} // namespace

void InputManager::SetEvent(std::function<void(engine::Vec3)> start,
                            std::function<void(engine::Vec3)> dragging,
                            std::function<MoveEndStatus(engine::Vec3)> end) {
    Clear();
    IsActivated = true;
    if (start)
        m_actionInputStart = OnDragStart.add(std::move(start));
    if (dragging)
        m_actionInputIng = OnDragging.add(std::move(dragging));
    // The processor has no use for how the drag ended; the handler's callers do.
    if (end)
        m_actionInputEnd = OnDragEnd.add([end = std::move(end)](engine::Vec3 position) { end(position); });
}

void InputManager::Clear() {
    IsActivated = false;
    unsubscribe();
}

void InputManager::unsubscribe() {
    unsubscribeFrom(OnDragStart, m_actionInputStart);
    unsubscribeFrom(OnDragging, m_actionInputIng);
    unsubscribeFrom(OnDragEnd, m_actionInputEnd);
}
