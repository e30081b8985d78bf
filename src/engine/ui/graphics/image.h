#pragma once

#include "engine/ui/graphics/graphic.h"

namespace engine {

class Sprite;

/// A sprite in a rectangle, or plain colour when it has none. A sprite with a border is nine-sliced.
class Image : public Graphic {
public:
    /// Which way a part-filled image grows; `Radial` goes clockwise from the top.
    enum class Fill { Whole, Horizontal, Vertical, Radial };

    void describe(Fields& fields) override;
    void paint(Painter& painter) override;

    /// Makes the rectangle as large as the sprite.
    void setNativeSize();

    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
    /// Draws a sprite's border this much larger.
    float borderScale = 1;
    Fill fill = Fill::Whole;
    float fillAmount = 1;

private:
    Rect pictureRect() const;
    void paintPart(Painter& painter, const Rect& area) const;
    void paintSlices(Painter& painter, const Rect& area) const;
};

} // namespace engine
