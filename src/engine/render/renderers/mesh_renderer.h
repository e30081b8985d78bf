#pragma once

#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/mesh.h"

namespace engine {

/// Draws a rigid mesh at its node.
class MeshRenderer final : public Renderer {
public:
    /// Where a `StaticBatch` has put a copy of the mesh, in world space.
    struct Batched {
        std::shared_ptr<Mesh> mesh;
        IndexRange range;
    };

    void describe(Fields& fields) override;

    Bounds bounds() const override;
    Geometry geometry(const Node& eye) override;

    /// One for each part of the mesh. They count only for as long as the node stays where it was.
    void setBatched(std::vector<Batched> parts);
    const Batched* batched(std::size_t part) const;

    std::shared_ptr<Mesh> mesh;

private:
    std::vector<Batched> batchedParts;
    const Mesh* batchedMesh = nullptr;
    Mat4 batchedAt;
};

} // namespace engine
