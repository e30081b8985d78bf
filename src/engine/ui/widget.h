#pragma once

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;

/// What a node of a canvas hands down to all below it.
struct Inherited {
    Mat4 worldToCanvas{1};
    Color tint;
    std::optional<Rect> clip; ///< In the canvas's space.
    bool catchesPointer = true;
    /// The walk looks for what the pointer hits, not for what is drawn: what is only drawn does not count.
    bool forHits = false;
};

/// A component of the interface: it has a rectangle and stands under a canvas.
class Widget : public Component {
public:
    /// Adds one if the node has none.
    RectTransform& rectTransform() const;
    /// The nearest one at or above it, or null.
    Canvas* canvas() const;

    /// Changes how its own node and all below it are drawn and hit.
    virtual void handDown(Inherited&) const {}

private:
    mutable Ref<RectTransform> ownRect;
};

} // namespace engine
