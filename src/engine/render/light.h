#pragma once

#include "engine/math/color.h"
#include "engine/scene/node.h"

namespace engine {

/// The sun, which shines along its node's z, or a flash that brightens the solid meshes around it.
class Light final : public Component {
public:
    enum class Type { Directional, Point };

    void describe(Fields& fields) override;

    Type type = Type::Directional;
    Color color;
    float intensity = 1;
    float range = 10; ///< Of a point light.

private:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
