/*
 * Builds triangle lists on the CPU side and hands them to OpenGL ES when they are drawn. `bind`
 * decides whether the lists are due and calls `upload`, which fills one vertex buffer and one
 * index buffer and records their layout in a vertex array. A fixed mesh is uploaded at its first
 * bind, a changing one at its first bind in each drawing round, so later edits in that round wait
 * for the next.
 */
#include "engine/render/resources/mesh.h"

#include "engine/render/drawing.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace engine {
namespace {

template <class T>
std::size_t bytesOf(const std::vector<T>& values) {
    return values.size() * sizeof(T);
}

} // namespace

// The GL objects stay, and the next upload fills them again.
void Mesh::clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    uvs.clear();
    lightmapUvs.clear();
    boneWeights.clear();
    indices.clear();
    submeshes.clear();
    bounds = {};
}

void Mesh::closeQuad() {
    // At least four vertices must be there, or the subtraction wraps round. With eight, the new
    // indices are 4, 5, 6 and 4, 6, 7.
    const auto last = static_cast<std::uint32_t>(positions.size());
    const std::uint32_t a = last - 4, b = last - 3, c = last - 2, d = last - 1;
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box of a mesh that
    // lies far from it.
    Vec3 low = positions.front(), high = positions.front();
    for (const Vec3& position : positions) {
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    bounds = Bounds::between(low, high);
}

IndexRange Mesh::submesh(std::size_t index) const {
    // With no submeshes the whole index list is one part. With two, index 5 gives the second.
    if (submeshes.empty())
        return {0, static_cast<std::uint32_t>(indices.size())};
    return submeshes[std::min(index, submeshes.size() - 1)];
}

std::uintptr_t Mesh::bind() const {
    const bool due = use == Use::Changing ? uploadedInFrame != render::drawingRound() : !vertexArray;
    if (due)
        upload();
    glBindVertexArray(vertexArray.name());
    // What a mesh leaves out is the same for every vertex. These values belong to the context, not the array.
    if (normals.empty())
        glVertexAttrib4f(Normal, 0, 1, 0, 0);
    if (colors.empty())
        glVertexAttrib4f(VertexColor, 1, 1, 1, 1);
    if (uvs.empty())
        glVertexAttrib4f(Uv, 0, 0, 0, 0);
    if (lightmapUvs.empty())
        glVertexAttrib4f(LightmapUv, 0, 0, 0, 0);
    // The mesh has an index buffer of its own, so its indices start at offset 0.
    return 0;
}

void Mesh::upload() const {
    uploadedInFrame = render::drawingRound();
    if (!vertexArray) {
        vertexArray = gl::Object(gl::Kind::VertexArray);
        vertexBuffer = gl::Object(gl::Kind::Buffer);
        indexBuffer = gl::Object(gl::Kind::Buffer);
    }
    glBindVertexArray(vertexArray.name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.name());
    const GLenum usage = use == Use::Changing ? GL_STREAM_DRAW : GL_STATIC_DRAW;

    // One list after another in a single buffer.
    const std::size_t total =
        bytesOf(positions) + bytesOf(normals) + bytesOf(colors) + bytesOf(uvs) + bytesOf(lightmapUvs);
    // Only reserves the space; `put` fills it piece by piece. Four vertices with normals and
    // colours take 48 + 48 + 16 = 112 bytes, with the normals at 48 and the colours at 96.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, usage);
    std::size_t offset = 0;
    const auto put = [&](Attribute attribute, const auto& values, GLint size, GLenum type, bool normalise) {
        // A list of the wrong length is switched off, since the GPU would otherwise read past its
        // end into the next one.
        if (values.empty() || values.size() != positions.size()) {
            glDisableVertexAttribArray(attribute);
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                        static_cast<GLsizeiptr>(bytesOf(values)), values.data());
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, size, type, normalise ? GL_TRUE : GL_FALSE, 0,
                              reinterpret_cast<const void*>(offset));
        offset += bytesOf(values);
    };
    put(Position, positions, 3, GL_FLOAT, false);
    put(Normal, normals, 3, GL_FLOAT, false);
    put(VertexColor, colors, 4, GL_UNSIGNED_BYTE, true);
    put(Uv, uvs, 2, GL_FLOAT, false);
    put(LightmapUv, lightmapUvs, 2, GL_FLOAT, false);

    // The vertex array remembers this binding, so it must be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytesOf(indices)), indices.data(), usage);
}

} // namespace engine
