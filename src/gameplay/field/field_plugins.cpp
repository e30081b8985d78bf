/*
 * Exposes the factory yard's daylight switch as a named field.
 */
#include "gameplay/field/field_plugins.h"

#include "engine/assets/fields.h"

void OutFactoryPlugin::describe(engine::Fields& fields) {
    fields("Daylight", Daylight);
}
