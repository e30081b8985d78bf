#pragma once

#include <utility>

namespace engine::gl {

enum class Kind { Buffer, VertexArray, Texture, Sampler, Renderbuffer, Framebuffer, Program };

/// Owns one OpenGL object, or none. It may die at any time, with or without a context:
/// the object itself goes at the next `deleteAbandoned`.
class Object {
public:
    Object() = default;
    explicit Object(Kind kind);
    Object(Object&& other) noexcept : kind(other.kind), id(std::exchange(other.id, 0)) {}
    Object& operator=(Object other) noexcept;
    ~Object();

    unsigned name() const { return id; }
    explicit operator bool() const { return id != 0; }

private:
    Kind kind = Kind::Buffer;
    unsigned id = 0;
};

void deleteAbandoned();

} // namespace engine::gl
