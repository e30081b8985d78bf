/*
 * Gives each OpenGL object one owner whose death needs no context. The destructor only notes the
 * kind and name in a shared list, and `deleteAbandoned` later makes the matching delete calls, so
 * that one must run while a context is current.
 */
#include "engine/render/gl/object.h"

#include <GLES3/gl3.h>

#include <vector>

namespace engine::gl {
namespace {

/// Never destroyed, because assets in static storage abandon their objects as the process ends.
std::vector<std::pair<Kind, GLuint>>& abandoned() {
    static auto& objects = *new std::vector<std::pair<Kind, GLuint>>;
    return objects;
}

} // namespace

Object::Object(Kind kind) : kind(kind) {
    switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &id); break;
    case Kind::VertexArray: glGenVertexArrays(1, &id); break;
    case Kind::Texture: glGenTextures(1, &id); break;
    case Kind::Sampler: glGenSamplers(1, &id); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &id); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &id); break;
    case Kind::Program: id = glCreateProgram(); break;
    }
}

// The argument is already a new owner, so after the swap the name held before leaves with `other`
// and is noted for deletion.
Object& Object::operator=(Object other) noexcept {
    std::swap(kind, other.kind);
    std::swap(id, other.id);
    return *this;
}

Object::~Object() {
    // An object that was moved from holds 0 and has nothing to hand over.
    if (id != 0)
        abandoned().emplace_back(kind, id);
}

void deleteAbandoned() {
    // Taking the list leaves an empty one behind, so no entry is deleted twice.
    for (const auto& [kind, id] : std::exchange(abandoned(), {})) {
        switch (kind) {
        case Kind::Buffer: glDeleteBuffers(1, &id); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &id); break;
        case Kind::Texture: glDeleteTextures(1, &id); break;
        case Kind::Sampler: glDeleteSamplers(1, &id); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &id); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &id); break;
        case Kind::Program: glDeleteProgram(id); break;
        }
    }
}

} // namespace engine::gl
