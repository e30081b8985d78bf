/*
 * Sets the engine's target frame rate once, at the start, and describes the two lists of a
 * component without behaviour.
 */
#include "framework/debug/full_turbo.h"

#include "engine/assets/fields.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/time.h"

namespace {

constexpr int turboFrameRate = 60;

} // namespace

void FullTurbo::start() {
    engine::time::setTargetFrameRate(turboFrameRate);
}

void Find_Missing_Shader::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields("Shader_Names", Shader_Names)("Miss_Mats", Miss_Mats);
}
