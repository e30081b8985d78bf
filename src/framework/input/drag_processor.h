#pragma once

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// What the end of a drag did to the draw.
enum class MoveEndStatus { None, Loosing, Canceling };

/// Turns the first finger into drag events, each with its position in pixels. A drag starts in the frame in
/// which a touch begins, and ends in the first frame without any touch.
class DragProcessor : public engine::Component {
public:
    static inline engine::Event<engine::Vec3> OnDragStart;
    static inline engine::Event<engine::Vec3> OnDragging;
    /// Carries the position of the last `OnDragging`.
    static inline engine::Event<engine::Vec3> OnDragEnd;

    /// While it is off, a drag under way neither goes on nor ends.
    static inline bool IsActivated = false;
    /// A recorded match is playing, so live touches are ignored.
    static inline bool IsWatchMode = false;
    /// Zero when no drag is under way.
    static inline engine::Vec3 DragStartPos;
    /// The touch player of a replay.
    static inline engine::Ref<engine::Object> SimuInput;

    /// Removes every handler and switches processing off.
    static void ClearAll();

    void StartDragging();

protected:
    void update() override;

private:
    void continueDrag();
    void endDrag();

    bool is_dragging = false;
    engine::Vec3 last_pos;
};
