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
    /// Shows only the ellipse within the rectangle.
    bool round = false;
};

} // namespace engine
