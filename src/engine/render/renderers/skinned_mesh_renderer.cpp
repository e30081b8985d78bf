/*
 * Bends a mesh on the processor by blending bone matrices for each vertex, and keeps the result in
 * world space. Both `bounds` and `geometry` go through `posed`, which does the work again when the
 * mesh or a bone's pose version differs from what it noted last time.
 */
#include "engine/render/renderers/skinned_mesh_renderer.h"

#include "engine/assets/fields.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

void SkinnedMeshRenderer::describe(Fields& fields) {
    Renderer::describe(fields);
    fields("mesh", mesh)("bones", bones)("bindPoses", bindPoses);
}

Renderer::Geometry SkinnedMeshRenderer::geometry(const Node& /*eye*/) {
    // Without bones, or without weights for every vertex, the mesh is drawn rigidly at the node.
    if (bones.empty() || !mesh || mesh->boneWeights.size() != mesh->positions.size())
        return {mesh.get(), node().worldMatrix(), node().isMirrored()};
    const Mesh& shape = posed();
    // `posed` must run first, since it also sets `bentMirrored`. The vertices are already in world
    // space, hence the identity matrix.
    return {&shape, Mat4(1), bentMirrored};
}

const Mesh& SkinnedMeshRenderer::posed() const {
    if (!mesh || bones.empty() || mesh->boneWeights.size() != mesh->positions.size()) {
        static Mesh empty;
        // Just the box is filled in, which is all that `bounds` reads. `geometry` has turned this
        // case away before it calls `posed`.
        if (mesh)
            bent.bounds = mesh->bounds.transformed(node().worldMatrix());
        return mesh ? bent : empty;
    }
    if (bentFrom == mesh && !poseHasChanged())
        return bent;

    const std::vector<Mat4> matrices = boneMatrices();
    // The first bone speaks for the whole mesh.
    bentMirrored = glm::determinant(glm::mat3(matrices.front())) < 0;
    std::vector<glm::mat3> turns;
    turns.reserve(matrices.size());
    // Normals need the inverse transpose, or an uneven scale would tilt them off the surface.
    for (const Mat4& matrix : matrices)
        turns.push_back(glm::transpose(glm::inverse(glm::mat3(matrix))));

    const Mesh& rest = *mesh;
    bent.positions.resize(rest.positions.size());
    bent.normals.resize(rest.normals.size());
    for (std::size_t vertex = 0; vertex < rest.positions.size(); ++vertex) {
        const BoneWeights& weights = rest.boneWeights[vertex];
        Mat4 blend(0);
        glm::mat3 turn(0);
        for (int i = 0; i < 4; ++i) {
            // An index past the last bone falls back to the last: with 4 matrices, 7 becomes 3.
            const std::size_t bone = std::min<std::size_t>(weights.bones[i], matrices.size() - 1);
            blend += matrices[bone] * weights.weights[i];
            turn += turns[bone] * weights.weights[i];
        }
        bent.positions[vertex] = transformPoint(blend, rest.positions[vertex]);
        if (vertex < rest.normals.size())
            bent.normals[vertex] = normalized(turn * rest.normals[vertex]);
    }
    // Bending changes positions and normals alone, so the rest is copied once for each mesh.
    if (bentFrom != mesh) {
        bent.colors = rest.colors;
        bent.uvs = rest.uvs;
        bent.lightmapUvs = rest.lightmapUvs;
        bent.indices = rest.indices;
        bent.submeshes = rest.submeshes;
        bentFrom = mesh;
    }
    bent.recalculateBounds();
    // Noted after the bending, for `poseHasChanged` to compare. A missing bone counts as version 0
    // in both places.
    poseVersions.clear();
    for (const Ref<Node>& bone : bones)
        poseVersions.push_back(bone ? bone->poseVersion() : 0);
    return bent;
}

bool SkinnedMeshRenderer::poseHasChanged() const {
    if (poseVersions.size() != bones.size())
        return true;
    for (std::size_t i = 0; i < bones.size(); ++i)
        if ((bones[i] ? bones[i]->poseVersion() : 0) != poseVersions[i])
            return true;
    return false;
}

std::vector<Mat4> SkinnedMeshRenderer::boneMatrices() const {
    std::vector<Mat4> matrices;
    matrices.reserve(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // A missing bone moves with the renderer's node, and a missing bind pose counts as the
        // identity.
        const Mat4 boneToWorld = bones[i] ? bones[i]->worldMatrix() : node().worldMatrix();
        Mat4 meshToBone(1);
        if (i < bindPoses.size())
            meshToBone = Mat4(bindPoses[i][0], bindPoses[i][1], bindPoses[i][2], bindPoses[i][3]);
        matrices.push_back(boneToWorld * meshToBone);
    }
    return matrices;
}

} // namespace engine
