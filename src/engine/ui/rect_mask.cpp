/*
 * Narrows the clip handed down to the box around its rectangle in the canvas's space, within any
 * clip already there.
 */
#include "engine/ui/rect_mask.h"

namespace engine {

void RectMask::handDown(Inherited& inherited) const {
    const Rect& own = rectTransform().rect();
    const Mat4 toCanvas = inherited.worldToCanvas * node().worldMatrix();
    Rect area{Vec2(transformPoint(toCanvas, Vec3(own.min, 0))),
              Vec2(transformPoint(toCanvas, Vec3(own.min, 0)))};
    // A rotated rectangle can have its extremes at any corner, so all four count.
    for (const Vec2& corner : {own.max, Vec2(own.min.x, own.max.y), Vec2(own.max.x, own.min.y)}) {
        const Vec2 onCanvas(transformPoint(toCanvas, Vec3(corner, 0)));
        area.min = glm::min(area.min, onCanvas);
        area.max = glm::max(area.max, onCanvas);
    }
    // Without overlap the maximum is raised to the minimum, giving an empty clip, not an inverted
    // one.
    if (inherited.clip)
        area = {glm::max(area.min, inherited.clip->min),
                glm::max(glm::min(area.max, inherited.clip->max), glm::max(area.min, inherited.clip->min))};
    inherited.clip = area;
}

} // namespace engine
