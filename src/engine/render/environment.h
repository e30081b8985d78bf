#pragma once

#include "engine/render/light.h"

namespace engine {

class Material;
class Texture;

/// The look of the whole scene: its sky, sun, ambient light, haze and baked light.
class Environment final : public Component {
public:
    /// The one that was switched on last, or null.
    static Environment* current();
    /// The current environment's sun, or else the first running directional light, or null.
    static Light* currentSun();

    void describe(Fields& fields) override;

    std::shared_ptr<Material> sky;
    Ref<Light> sun;
    Color ambientSky{0.62f, 0.66f, 0.74f};
    Color ambientGround{0.46f, 0.43f, 0.40f};

    /// Haze grows evenly from `fogStart` to `fogEnd`, and hides at most the share `fogLimit` of a colour.
    /// There is none unless it ends beyond its start.
    Color fogColor;
    float fogStart = 0;
    float fogEnd = 0;
    float fogLimit = 1;

    /// What a renderer's `lightmapIndex` counts in.
    std::vector<std::shared_ptr<Texture>> lightmaps;

private:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
