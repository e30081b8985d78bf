#include "engine/render/projector.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/material.h"
#include "engine/render/running.h"

namespace engine {

Projector::Projector() {
    // A projector reaches less far than a camera sees, so that its depth keeps its precision.
    nearClip = 0.1f;
    farClip = 100;
}

void Projector::describe(Fields& fields) {
    Component::describe(fields);
    describeLens(fields);
    fields("aspect", aspect)("material", material)("ignoreLayers", ignoreLayers);
}

void Projector::onEnable() {
    Running<Projector>::add(this);
}

void Projector::onDisable() {
    Running<Projector>::remove(this);
}

} // namespace engine
