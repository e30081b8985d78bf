/*
 * Replaces a node with an instance of `destroyedVersion` on a click or a collision, each only if
 * its flag is set. Both events end in `destroyNow`, which acts once.
 */
#include "targets/breakables/iiidb_destroyer.h"

#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"

void IIIDB_Destroyer::describe(engine::Fields& fields) {
    fields("destroyOnClick", destroyOnClick)("destroyOnCollision", destroyOnCollision)("destroyedVersion",
                                                                                       destroyedVersion);
}

void IIIDB_Destroyer::onMouseDown() {
    if (destroyOnClick)
        destroyNow();
}

void IIIDB_Destroyer::onCollisionEnter(const engine::Collision& /*collision*/) {
    if (destroyOnCollision)
        destroyNow();
}

void IIIDB_Destroyer::destroyNow() {
    if (done)
        return;
    // Set before the swap, so that a further contact or click cannot make a second wreck.
    done = true;
    // Without a template the prop simply disappears.
    if (destroyedVersion) {
        engine::Node& wreck = engine::instantiate(destroyedVersion);
        wreck.setPosition(node().position());
        wreck.setRotation(node().rotation());
        wreck.setLocalScale(node().localScale());
    }
    node().destroy();
}
