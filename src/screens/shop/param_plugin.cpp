/*
 * Lists equipId alone for engine::Fields; visionState and equipType are set in code.
 */
#include "screens/shop/param_plugin.h"

#include "engine/assets/fields.h"

void ParamPlugin::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("equipId", equipId);
}
