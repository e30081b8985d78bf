/*
 * Builds a program from one source that holds both stages, told apart by the macros `VERTEX` and
 * `FRAGMENT`. The constructor compiles and attaches each stage, links them, and then records where
 * the inputs are, so that drawing needs no lookups by name. When a step fails it throws, and the
 * member that owns the program still notes it for deletion.
 */
#include "engine/render/gl/program.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace engine::gl {
namespace {

using Text = std::array<char, 1024>;

// Any type that is not a float or a vector of floats gives 0, which the painter's `setValue`
// leaves unset.
int floatsIn(GLenum type) {
    switch (type) {
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    default: return 0;
    }
}

constexpr std::string_view clipDistances = "GL_EXT_clip_cull_distance";

bool hasClipDistances() {
    // Asked once and kept for the whole process, so the first call needs a current context.
    static const bool has = [] {
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint index = 0; index < count; ++index)
            if (const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, index));
                name && name == clipDistances)
                return true;
        return false;
    }();
    return has;
}

/// What every stage starts with: the version, and the extensions that sources may use, each of which they
/// test with `#ifdef` on its name.
std::string prelude() {
    std::string lines = "#version 300 es\n";
    if (hasClipDistances())
        lines += fmt::format("#extension {} : enable\n", clipDistances);
    return lines;
}

} // namespace

Program::Program(const std::string& source) {
    // GLSL wants `#version` before everything else, so the stage's macro follows the prelude, and
    // a source must not bring a version line of its own.
    attach(GL_VERTEX_SHADER, prelude() + "#define VERTEX\n" + source);
    attach(GL_FRAGMENT_SHADER, prelude() + "#define FRAGMENT\n" + source);
    glLinkProgram(name());

    GLint linked = GL_FALSE;
    glGetProgramiv(name(), GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        Text complaint{};
        glGetProgramInfoLog(name(), complaint.size(), nullptr, complaint.data());
        throw std::runtime_error(complaint.data());
    }
    findInputs();
}

bool Program::cutsToVolume() const {
    return worldToVolume >= 0 && hasClipDistances();
}

void Program::attach(unsigned stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(name(), shader);
    glDeleteShader(shader); // It lives on for as long as it is attached.

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        Text complaint{};
        glGetShaderInfoLog(shader, complaint.size(), nullptr, complaint.data());
        throw std::runtime_error(complaint.data());
    }
}

void Program::findInputs() {
    // `glUniform1i` below writes to the program in use, so this one has to be in use first.
    glUseProgram(name());
    // An input that the shader lacks, or that the compiler dropped as unused, gets -1; users test
    // for that before setting it.
    objectToWorld = glGetUniformLocation(name(), "objectToWorld");
    normalToWorld = glGetUniformLocation(name(), "normalToWorld");
    worldToVolume = glGetUniformLocation(name(), "worldToVolume");
    lightmapScaleOffset = glGetUniformLocation(name(), "lightmapScaleOffset");
    if (const GLuint block = glGetUniformBlockIndex(name(), "View"); block != GL_INVALID_INDEX)
        glUniformBlockBinding(name(), block, viewBinding);

    GLint count = 0;
    glGetProgramiv(name(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        Text label{};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(name(), index, label.size(), nullptr, &length, &type, label.data());
        if (label.front() != '_')
            continue;
        const Input input{label.data(), glGetUniformLocation(name(), label.data()), floatsIn(type)};
        if (type == GL_SAMPLER_2D) {
            // Samplers take units in the order in which they are found: the first reads unit 0,
            // the second unit 1. `applyInputs` binds textures by the same index, so `samplers`
            // must keep this order.
            glUniform1i(input.location, static_cast<GLint>(samplers.size()));
            samplers.push_back(input);
        } else {
            values.push_back(input);
        }
    }
}

} // namespace engine::gl
