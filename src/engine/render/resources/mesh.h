#pragma once

#include "engine/assets/asset.h"
#include "engine/math/bounds.h"
#include "engine/render/gl/object.h"
#include "engine/render/resources/bitmap.h"

namespace engine {

/// A run of a mesh's indices.
struct IndexRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;

    std::uint32_t end() const { return first + count; }
};

/// The bones that move one vertex. The weights add up to 1.
struct BoneWeights {
    std::array<std::uint16_t, 4> bones{};
    Vec4 weights;
};

/// Triangles, clockwise when seen from outside: cross(b - a, c - a) points out.
/// Each list of vertex values is as long as `positions`, or empty.
class Mesh final : public Asset {
public:
    /// Where each value of a vertex enters a shader.
    enum Attribute : unsigned { Position, Normal, VertexColor, Uv, LightmapUv, AttributeCount };

    /// A `Fixed` mesh goes to the GPU once, and must not change after it is first drawn.
    enum class Use { Fixed, Changing };

    explicit Mesh(Use use = Use::Fixed) : use(use) {}

    /// Empties every list.
    void clear();
    /// Appends two triangles over the last four vertices, which go round clockwise.
    void closeQuad();
    void recalculateBounds();

    /// The indices that a renderer's material of that number draws; any further material draws the last part.
    IndexRange submesh(std::size_t index) const;

    /// While drawing: makes it the source of vertices, and gives the address at which its indices start.
    std::uintptr_t bind() const;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Pixel> colors;
    std::vector<Vec2> uvs;
    std::vector<Vec2> lightmapUvs;
    std::vector<BoneWeights> boneWeights;
    std::vector<std::uint32_t> indices;
    std::vector<IndexRange> submeshes; ///< Empty when it is all one part.
    /// What culling takes it to fill.
    Bounds bounds;

private:
    void upload() const;

    Use use;
    mutable gl::Object vertexArray;
    mutable gl::Object vertexBuffer;
    mutable gl::Object indexBuffer;
    mutable int uploadedInFrame = -1; ///< A changing mesh goes to the GPU again in each round of drawing.
};

} // namespace engine
