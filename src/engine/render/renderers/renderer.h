#pragma once

#include "engine/math/bounds.h"
#include "engine/scene/node.h"

namespace engine {

class Material;
class Mesh;
class Texture;

/// A component that cameras draw.
class Renderer : public Component {
public:
    /// What it has to show one camera.
    struct Geometry {
        const Mesh* mesh = nullptr; ///< Null for nothing.
        Mat4 toWorld{1};
        bool mirrored = false;
        const Texture* mainTexture = nullptr; ///< Takes the place of the materials' "_MainTex".
    };

    void describe(Fields& fields) override;
    void afterLoad() override;

    /// The box in the world that it fills now.
    virtual Bounds bounds() const = 0;
    virtual Geometry geometry(const Node& eye) = 0;
    /// The name of the shader that it is drawn with while it has no materials. Empty for none.
    virtual std::string_view defaultShader() const { return {}; }

    /// The first of `materials`, or null.
    std::shared_ptr<Material> sharedMaterial() const {
        return materials.empty() ? nullptr : materials.front();
    }
    void setSharedMaterial(std::shared_ptr<Material> material);
    /// The first material, made a copy that only this renderer has. Null when it has none.
    std::shared_ptr<Material> ownMaterial();

    /// One for each part of the mesh. Any further ones draw over the last part.
    std::vector<std::shared_ptr<Material>> materials;
    /// Among see-through things, a higher order is drawn later whatever its distance.
    int sortingOrder = 0;
    /// Into the environment's lightmaps. Without one, the material's "_Lightmap" is used.
    int lightmapIndex = -1;
    Vec4 lightmapScaleOffset{1, 1, 0, 0};

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<Material> materialFromContent; ///< The field "material", until it becomes the first.
    std::weak_ptr<Material> copiedMaterial;
};

} // namespace engine
