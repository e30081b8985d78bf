#pragma once

#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/mesh.h"

namespace engine {

/// Draws a mesh bent by its bones. It is bent once for all cameras and passes, and only after a bone has
/// moved.
class SkinnedMeshRenderer final : public Renderer {
public:
    void describe(Fields& fields) override;

    Bounds bounds() const override { return posed().bounds; }
    Geometry geometry(const Node& eye) override;

    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<Node>> bones;
    /// For each bone, from the mesh's space to the bone's: the four columns of a matrix.
    std::vector<std::array<Vec4, 4>> bindPoses;

private:
    /// The mesh as the bones hold it now, in world space.
    const Mesh& posed() const;
    bool poseHasChanged() const;
    std::vector<Mat4> boneMatrices() const;

    mutable Mesh bent{Mesh::Use::Changing};
    mutable std::shared_ptr<Mesh> bentFrom;
    mutable bool bentMirrored = false; ///< The bones turn the mesh inside out, as a negative scale does.
    mutable std::vector<std::uint32_t> poseVersions;
};

} // namespace engine
