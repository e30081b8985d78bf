#pragma once

#include "engine/ui/graphics/graphic.h"

namespace engine {

class Font;
struct TextLayout;

/// Lines of UTF-8 text in a rectangle.
class Text final : public Graphic {
public:
    enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    void describe(Fields& fields) override;
    void paint(Painter& painter) override;

    /// How much room the text takes as it is laid out now.
    Vec2 textSize();

    std::string text;
    /// "Fonts/Lato-Black" when it has none.
    std::shared_ptr<Font> font;
    float fontSize = 48;
    Alignment alignment = Alignment::Center;
    bool wrap = false;
    /// Makes the letters smaller when they would not fit the rectangle.
    bool shrinkToFit = false;
    float lineSpacing = 1;

    /// In canvas units; at most a sixth of the font's size.
    float outline = 0;
    Color outlineColor = colors::black;
    /// Where a copy in `shadowColor` lies beneath it, outline and all.
    Vec2 shadow;
    Color shadowColor = colors::black.withAlpha(0.5f);

private:
    const TextLayout& layout();
    std::shared_ptr<Font> typeface();
    /// What the screen will show of one unit of the node's space, before it has been drawn.
    float expectedPixelsPerUnit() const;

    std::shared_ptr<TextLayout> laidOut;
    /// Of the screen, per unit of the node's space, as last drawn; until then, as expected.
    float pixelsPerUnit = 0;
};

} // namespace engine
