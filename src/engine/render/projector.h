#pragma once

#include "engine/render/camera.h"

namespace engine {

/// Throws its material along its node's z onto the solid, unskinned meshes within its lens.
class Projector final : public Component, public Lens {
public:
    Projector();

    void describe(Fields& fields) override;

    Mat4 worldToVolume() const { return projection(aspect) * worldToEye(node()); }

    float aspect = 1;
    std::shared_ptr<Material> material;
    LayerMask ignoreLayers = LayerMask::none();

private:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
