#pragma once

#include "engine/ui/graphics/graphic.h"

namespace engine {

class Texture;

/// A whole texture in a rectangle, such as what a camera has drawn.
class RawImage final : public Graphic {
public:
    void describe(Fields& fields) override;
    void paint(Painter& painter) override;

    std::shared_ptr<Texture> texture;
    /// The part of the texture shown, as x, y, width and height in shares of it from its bottom left.
    Vec4 uvRect{0, 0, 1, 1};
    /// Shows only the ellipse within the rectangle.
    bool round = false;
};

} // namespace engine
