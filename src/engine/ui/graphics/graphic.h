#pragma once

#include "engine/ui/widget.h"

namespace engine {

class Painter;

/// Something of the interface that is seen, and may be hit.
class Graphic : public Widget {
public:
    void describe(Fields& fields) override;

    /// Whether a point within its rectangle counts as a hit.
    virtual bool isHitAt(Vec3 /*worldPoint*/) const { return true; }
    /// Paints in the node's own space.
    virtual void paint(Painter& painter) = 0;

    Color color;
    /// Whether it catches the pointer, seen or clear.
    bool raycastTarget = false;
};

} // namespace engine
