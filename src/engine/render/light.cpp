/*
 * Keeps a light in the running list for as long as it is enabled, and describes its fields by
 * name.
 */
#include "engine/render/light.h"

#include "engine/assets/fields.h"
#include "engine/render/running.h"

namespace engine {

void Light::describe(Fields& fields) {
    Component::describe(fields);
    fields("type", type)("color", color)("intensity", intensity)("range", range);
}

void Light::onEnable() {
    Running<Light>::add(this);
}

void Light::onDisable() {
    Running<Light>::remove(this);
}

} // namespace engine
