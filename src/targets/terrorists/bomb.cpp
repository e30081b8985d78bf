/*
 * Lowers the sprite's alpha by a fixed step each frame and then destroys the node, at once if it
 * has no sprite.
 */
#include "targets/terrorists/bomb.h"

#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/node.h"

void Bomb::start() {
    startRoutine(fade());
}

engine::Routine Bomb::fade() {
    auto* sprite = node().get<engine::SpriteRenderer>();
    while (sprite && sprite->color.a > 0) {
        sprite->color.a -= fadeStep;
        co_yield engine::nextFrame;
    }
    node().destroy();
}
