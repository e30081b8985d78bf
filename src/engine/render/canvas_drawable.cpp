/*
 * Keeps the running list of canvases, where showing one again moves it last.
 */
#include "engine/render/canvas_drawable.h"

#include "engine/render/running.h"

#include <algorithm>

namespace engine {

void CanvasDrawable::setShown(bool shown) {
    Running<CanvasDrawable>::remove(this);
    if (shown)
        Running<CanvasDrawable>::add(this);
}

} // namespace engine
