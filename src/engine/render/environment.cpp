/*
 * Picks the scene's current environment and its sun from the components that are switched on.
 * Enabling and disabling an environment add it to and remove it from the running list, which both
 * lookups read anew at each call.
 */
#include "engine/render/environment.h"

#include "engine/assets/fields.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "engine/render/running.h"

namespace engine {

Environment* Environment::current() {
    const auto& all = Running<Environment>::all();
    return all.empty() ? nullptr : all.back();
}

// A current environment without a sun of its own falls through to the running lights, so null
// means that no directional light was found there either.
Light* Environment::currentSun() {
    if (const Environment* environment = current(); environment && environment->sun)
        return environment->sun.get();
    for (Light* light : Running<Light>::all())
        if (light->type == Light::Type::Directional)
            return light;
    return nullptr;
}

void Environment::describe(Fields& fields) {
    Component::describe(fields);
    fields("sky", sky)("sun", sun)("ambientSky", ambientSky)("ambientGround", ambientGround)(
        "fogColor", fogColor)("fogStart", fogStart)("fogEnd", fogEnd)("fogLimit", fogLimit)("lightmaps",
                                                                                            lightmaps);
}

void Environment::onEnable() {
    Running<Environment>::add(this);
}

void Environment::onDisable() {
    Running<Environment>::remove(this);
}

} // namespace engine
