/*
 * Parents the scar to the arrow's head with no local offset; start deactivates the node and
 * showScar does nothing.
 */
#include "gameplay/arrow/arrow_scar.h"

#include "engine/scene/node.h"
#include "gameplay/arrow/arrow_object.h"

void ArrowScar::start() {
    node().setActive(false);
}

void ArrowScar::addParent(ArrowObject& arrow) {
    node().setParent(&arrow.head(), engine::Keep::LocalPose);
    node().setLocalPosition(engine::Vec3(0));
}

void ArrowScar::showScar(ArrowObject& /*arrow*/, engine::Vec3 /*normal*/) {}
