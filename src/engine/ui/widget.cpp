/*
 * Finds a widget's rectangle once and keeps it, but searches for its canvas on every call.
 */
#include "engine/ui/widget.h"

#include "engine/ui/canvas.h"

namespace engine {

RectTransform& Widget::rectTransform() const {
    if (!ownRect)
        ownRect = &node().getOrAdd<RectTransform>();
    return *ownRect;
}

Canvas* Widget::canvas() const {
    return node().getInParents<Canvas>();
}

} // namespace engine
