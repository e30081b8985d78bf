#include "engine/render/renderers/static_batch.h"

#include "engine/render/renderers/mesh_renderer.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <map>

namespace engine {
namespace {

/// One part of one renderer, on its way into the merged mesh.
struct Piece {
    MeshRenderer* renderer;
    std::size_t part;
};

/// Parts that can be drawn in one go: the same material and the same lightmap.
using GroupKey = std::pair<const Material*, int>;

/// Appends a part of a renderer's mesh in world space, with its lightmap's scale and offset applied, and
/// gives the run of indices that it took.
IndexRange append(Mesh& merged, const MeshRenderer& renderer, std::size_t part) {
    const Mesh& mesh = *renderer.mesh;
    const Mat4& toWorld = renderer.node().worldMatrix();
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    const Vec4 lightmap = renderer.lightmapScaleOffset;
    const auto first = static_cast<std::uint32_t>(merged.positions.size());

    for (std::size_t vertex = 0; vertex < mesh.positions.size(); ++vertex) {
        merged.positions.push_back(transformPoint(toWorld, mesh.positions[vertex]));
        merged.normals.push_back(vertex < mesh.normals.size() ? normalized(turn * mesh.normals[vertex])
                                                              : axis::up);
        merged.colors.push_back(vertex < mesh.colors.size() ? mesh.colors[vertex]
                                                            : Pixel{255, 255, 255, 255});
        merged.uvs.push_back(vertex < mesh.uvs.size() ? mesh.uvs[vertex] : Vec2());
        const Vec2 lightmapUv = vertex < mesh.lightmapUvs.size() ? mesh.lightmapUvs[vertex] : Vec2();
        merged.lightmapUvs.push_back(lightmapUv * Vec2(lightmap) + Vec2(lightmap.z, lightmap.w));
    }
    const IndexRange source = mesh.submesh(part);
    const auto start = static_cast<std::uint32_t>(merged.indices.size());
    for (std::uint32_t index = source.first; index + 2 < source.end(); index += 3) {
        const std::uint32_t a = mesh.indices[index], b = mesh.indices[index + 1], c = mesh.indices[index + 2];
        // In world space a mirrored part would face inwards: turn its triangles round.
        if (mirrored)
            merged.indices.insert(merged.indices.end(), {first + a, first + c, first + b});
        else
            merged.indices.insert(merged.indices.end(), {first + a, first + b, first + c});
    }
    return {start, static_cast<std::uint32_t>(merged.indices.size()) - start};
}

} // namespace

void StaticBatch::start() {
    std::map<GroupKey, std::vector<Piece>> groups;
    for (MeshRenderer* renderer : node().getAllInChildren<MeshRenderer>(Search::All)) {
        if (!renderer->mesh || renderer->materials.empty())
            continue;
        const std::size_t parts = std::max<std::size_t>(renderer->mesh->submeshes.size(), 1);
        for (std::size_t part = 0; part < parts; ++part) {
            const Material* material =
                renderer->materials[std::min(part, renderer->materials.size() - 1)].get();
            groups[{material, renderer->lightmapIndex}].push_back({renderer, part});
        }
    }
    std::map<MeshRenderer*, std::vector<MeshRenderer::Batched>> placed;
    for (const auto& [key, pieces] : groups) {
        // A group of one gains nothing from a copy.
        if (pieces.size() < 2)
            continue;
        auto merged = std::make_shared<Mesh>();
        merged->setName(node().name() + " (batched)");
        std::vector<std::pair<Piece, IndexRange>> ranges;
        for (const Piece& piece : pieces)
            ranges.emplace_back(piece, append(*merged, *piece.renderer, piece.part));
        merged->recalculateBounds();
        for (const auto& [piece, range] : ranges) {
            auto& parts = placed[piece.renderer];
            parts.resize(std::max(parts.size(), piece.part + 1));
            parts[piece.part] = {merged, range};
        }
    }
    for (auto& [renderer, parts] : placed)
        renderer->setBatched(std::move(parts));
}

} // namespace engine
