/*
 * Gives a camera its mesh as it is, with the node's matrix to place it, and remembers where a
 * batch has put world-space copies of its parts. Those copies count while both the mesh and the
 * matrix equal what `setBatched` noted.
 */
#include "engine/render/renderers/mesh_renderer.h"

#include "engine/assets/fields.h"

namespace engine {

void MeshRenderer::describe(Fields& fields) {
    Renderer::describe(fields);
    fields("mesh", mesh);
}

Bounds MeshRenderer::bounds() const {
    if (!mesh)
        return {node().position(), {}};
    return mesh->bounds.transformed(node().worldMatrix());
}

Renderer::Geometry MeshRenderer::geometry(const Node& /*eye*/) {
    return {mesh.get(), node().worldMatrix(), node().isMirrored()};
}

void MeshRenderer::setBatched(std::vector<Batched> parts) {
    batchedParts = std::move(parts);
    batchedMesh = mesh.get();
    batchedAt = node().worldMatrix();
}

const MeshRenderer::Batched* MeshRenderer::batched(std::size_t part) const {
    // A batch may hold fewer parts than the mesh, or leave gaps with a null mesh, for parts that
    // found no partner.
    if (part >= batchedParts.size() || !batchedParts[part].mesh || batchedMesh != mesh.get() ||
        batchedAt != node().worldMatrix())
        return nullptr;
    return &batchedParts[part];
}

} // namespace engine
