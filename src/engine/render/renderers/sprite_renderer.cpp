/*
 * Builds a four-cornered mesh for a sprite anew at each call of `geometry`, in the node's space,
 * and lets the sprite's texture stand in for the material's. `bounds` and `geometry` share
 * `localRect`, so the box and the picture agree.
 */
#include "engine/render/renderers/sprite_renderer.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/sprite.h"

namespace engine {

void SpriteRenderer::describe(Fields& fields) {
    Renderer::describe(fields);
    fields("sprite", sprite)("color", color)("flipX", flipX)("flipY", flipY);
}

Rect SpriteRenderer::localRect() const {
    // Needs a sprite, which both callers check. A size of 100 by 50 at 100 pixels per unit with
    // the pivot at (0.5, 0) gives x from -0.5 to 0.5 and y from 0 to 0.5.
    const Vec2 size = sprite->size() / sprite->pixelsPerUnit;
    const Vec2 min = -sprite->pivot * size;
    Rect rect{min, min + size};
    // Negating swaps the ends, so the old maximum becomes the new minimum: 0 to 1 turns into -1 to
    // 0.
    if (flipX)
        rect = {{-rect.max.x, rect.min.y}, {-rect.min.x, rect.max.y}};
    if (flipY)
        rect = {{rect.min.x, -rect.max.y}, {rect.max.x, -rect.min.y}};
    return rect;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite)
        return {node().position(), {}};
    const Rect rect = localRect();
    return Bounds::between(Vec3(rect.min, 0), Vec3(rect.max, 0)).transformed(node().worldMatrix());
}

Renderer::Geometry SpriteRenderer::geometry(const Node& /*eye*/) {
    if (!sprite)
        return {};
    const Rect rect = localRect();
    // Flipping swaps which end of the picture lies at which side of the rectangle.
    const float left = flipX ? 1.0f : 0.0f;
    const float bottom = flipY ? 1.0f : 0.0f;
    quad.clear();
    // Clockwise as seen from negative z: bottom left, top left, top right, bottom right.
    quad.positions = {{rect.min.x, rect.min.y, 0},
                      {rect.min.x, rect.max.y, 0},
                      {rect.max.x, rect.max.y, 0},
                      {rect.max.x, rect.min.y, 0}};
    quad.uvs = {{left, bottom}, {left, 1 - bottom}, {1 - left, 1 - bottom}, {1 - left, bottom}};
    quad.colors.assign(4, Pixel::of(color));
    quad.closeQuad();
    // Corners 0 and 2 lie opposite each other, so they span the whole quad.
    quad.bounds = Bounds::between(quad.positions[0], quad.positions[2]);
    return {&quad, node().worldMatrix(), node().isMirrored(), sprite->texture.get()};
}

} // namespace engine
