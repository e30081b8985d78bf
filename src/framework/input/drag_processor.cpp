#include "framework/input/drag_processor.h"

#include "framework/input/input_helper.h"

void DragProcessor::ClearAll() {
    OnDragStart.clear();
    OnDragging.clear();
    OnDragEnd.clear();
    IsActivated = false;
    DragStartPos = {};
}

void DragProcessor::StartDragging() {
    is_dragging = true;
    DragStartPos = InputHelper::TouchPos();
    OnDragStart(DragStartPos);
}

void DragProcessor::update() {
    if (IsWatchMode || !IsActivated)
        return;
    if (!is_dragging) {
        if (InputHelper::IsPressed())
            StartDragging();
    } else if (InputHelper::touchCount() == 0) {
        endDrag();
    } else {
        continueDrag();
    }
}

void DragProcessor::continueDrag() {
    const engine::Vec3 position = InputHelper::TouchPos();
    OnDragging(position);
    last_pos = position;
}

void DragProcessor::endDrag() {
    OnDragEnd(last_pos);
    is_dragging = false;
    DragStartPos = {};
}
