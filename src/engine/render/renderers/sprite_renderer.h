#pragma once

#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/mesh.h"

namespace engine {

class Sprite;

/// Draws a sprite in its node's xy plane, to be read from the side of negative z.
class SpriteRenderer final : public Renderer {
public:
    void describe(Fields& fields) override;

    Bounds bounds() const override;
    Geometry geometry(const Node& eye) override;
    std::string_view defaultShader() const override { return "Sprites/Default"; }

    std::shared_ptr<Sprite> sprite;
    Color color;
    /// Mirrors the picture about its pivot, as a negative scale would, but leaves the node alone.
    bool flipX = false;
    bool flipY = false;

private:
    Rect localRect() const;

    Mesh quad{Mesh::Use::Changing};
};

} // namespace engine
