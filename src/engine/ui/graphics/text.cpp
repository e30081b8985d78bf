/*
 * Turns UTF-8 text into textured quads from the shared glyph atlas. Painting measures the scale,
 * asks for a layout at that pixel size and draws its pieces for shadow, outline and letters. The
 * layout decodes the text, breaks it into lines and places each glyph, and is kept until something
 * in its key differs. Typesetting works in whole pixels from the top left, with y going down, and
 * stores its results in the node's units. When the atlas starts afresh, the stored texture
 * coordinates no longer hold, so its generation is part of the key.
 */
#include "engine/ui/graphics/text.h"

#include "engine/render/camera.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/font.h"
#include "engine/ui/graphics/glyph_atlas.h"
#include "engine/ui/graphics/painter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::string_view defaultFont = "Fonts/Lato-Black";
// Limits of the size at which glyphs are made, not of the size shown: `unitsPerPixel` in `typeset`
// scales the glyphs to cover the rest.
constexpr int smallestPixels = 4;
constexpr int largestPixels = 512;
/// Each try of `shrinkToFit` makes the letters this much smaller.
constexpr float shrinkStep = 0.92f;
// The thirtieth try is at 0.92^29, about 9% of the font's size: 48 ends near 4.3. That layout
// stays even if it still does not fit.
constexpr int shrinkTries = 30;

// Malformed input never stops the decoding; it yields U+FFFD instead. The bytes C3 A9 give 3 from
// the lead, then (3 << 6) | 0x29 = 0xE9, an "é".
std::u32string decodeUtf8(std::string_view text) {
    std::u32string codes;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xe  ? 3
                           : (lead >> 3) == 0x1e ? 4
                                                 : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1f
                        : length == 3 ? lead & 0x0f
                                      : lead & 0x07;
        // The length is checked before the loop reads on, so a sequence cut off by the end of the
        // text is never read past it.
        bool whole = length > 0 && at + length <= text.size();
        for (int next = 1; whole && next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            whole = (byte >> 6) == 0x2;
            code = (code << 6) | (byte & 0x3f);
        }
        codes.push_back(whole ? code : U'\uFFFD');
        // After a bad sequence only its first byte is skipped, so a valid character right behind
        // it is still found.
        at += whole ? length : 1;
    }
    return codes;
}

struct Line {
    std::u32string codes;
    float width = 0; ///< Pixels.
};

} // namespace

/// A text as laid out at one size, in pieces of the glyph atlas.
struct TextLayout {
    // Holds what the pieces depend on, so equal keys mean the old layout can be drawn again.
    // Colours and the shadow are absent because `paint` applies them; a new setting that moves or
    // reshapes letters has to be added here.
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0;
        int pixelSize = 0;
        Vec2 area;
        Text::Alignment alignment = Text::Alignment::Center;
        bool wrap = false;
        bool shrinkToFit = false;
        float lineSpacing = 1;
        int outline = 0;
        int atlasGeneration = 0;

        bool operator==(const Key&) const = default;
    };

    struct Piece {
        Rect box; ///< From the top left of the rectangle, in the node's units.
        Rect uv;
        bool outline = false;
    };

    Key key;
    std::vector<Piece> pieces;
    Vec2 size;
};

namespace {

/// Lays out text in pixels of one size.
class Typesetter {
public:
    Typesetter(Font& font, int pixelSize) : font(font), pixelSize(pixelSize) {}

    // A `before` of 0 means there is no letter before, hence no kerning. A glyph the font cannot
    // give counts as having no width.
    float advance(char32_t code, char32_t before) {
        const std::optional<Font::Glyph> glyph = font.glyph(code, pixelSize);
        const float kern = before ? font.kerning(before, code, pixelSize) : 0;
        return (glyph ? glyph->advance : 0) + kern;
    }

    float widthOf(std::u32string_view codes) {
        float width = 0;
        for (std::size_t index = 0; index < codes.size(); ++index)
            width += advance(codes[index], index ? codes[index - 1] : 0);
        return width;
    }

    /// Breaks at blanks to fit `maxWidth`, and within a word that is wider than a line on its own.
    std::vector<Line> lines(const std::u32string& text, bool wrap, float maxWidth) {
        std::vector<Line> made;
        std::size_t start = 0;
        // With `<=`, an empty text still makes one empty line and "a\n" makes two. `typeset` needs
        // at least one, as it subtracts 1 from the unsigned count.
        while (start <= text.size()) {
            std::size_t end = text.find(U'\n', start);
            if (end == std::u32string::npos)
                end = text.size();
            const std::u32string paragraph = text.substr(start, end - start);
            if (wrap)
                wrapParagraph(paragraph, maxWidth, made);
            else
                made.push_back({paragraph, widthOf(paragraph)});
            start = end + 1;
        }
        return made;
    }

private:
    // Fills each line greedily. The joined line is measured as a whole for each word, so that the
    // blank and the kerning around it count too.
    void wrapParagraph(const std::u32string& paragraph, float maxWidth, std::vector<Line>& made) {
        Line line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            std::size_t wordEnd = paragraph.find(U' ', at);
            if (wordEnd == std::u32string::npos)
                wordEnd = paragraph.size();
            const std::u32string word = paragraph.substr(at, wordEnd - at);
            std::u32string joined = line.codes.empty() ? word : line.codes + U' ' + word;
            float joinedWidth = widthOf(joined);
            if (joinedWidth > maxWidth && !line.codes.empty()) {
                made.push_back(line);
                line = {};
                joined = word;
                joinedWidth = widthOf(word);
            }
            // A word too long for any line is split where it has to be.
            while (joinedWidth > maxWidth && joined.size() > 1) {
                // At least one letter is taken even if it is wider than the line; otherwise the
                // loop would never get shorter text.
                std::size_t fits = 1;
                while (fits < joined.size() &&
                       widthOf(std::u32string_view(joined).substr(0, fits + 1)) <= maxWidth)
                    ++fits;
                made.push_back(
                    {joined.substr(0, fits), widthOf(std::u32string_view(joined).substr(0, fits))});
                joined = joined.substr(fits);
                joinedWidth = widthOf(joined);
            }
            line = {joined, joinedWidth};
            at = wordEnd + 1;
        }
        // Pushed even when empty, so that a blank paragraph keeps its height.
        made.push_back(line);
    }

    Font& font;
    int pixelSize;
};

/// The share of the free room that goes before the text, across and down.
Vec2 placement(Text::Alignment alignment) {
    // The alignments run in rows of three, left to right.
    const int index = static_cast<int>(alignment);
    // `Right` is 5, so column 2 and row 1: all the free room goes to the left of the text, and
    // half of it above.
    const int column = index % 3;
    const int row = index / 3;
    return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

/// Lays out the key's text; false when the glyph atlas started afresh on the way.
bool typeset(Font& font, const TextLayout::Key& key, float fontSize, TextLayout& out) {
    // Scales the key's pixel size by how far the text has shrunk: with 96 pixels for size 48, a
    // try at 44.16 gives 88.32, so 88. `unitsPerPixel` then uses the rounded size, which keeps the
    // text at 44.16 units.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize / key.fontSize * key.pixelSize)),
                                     smallestPixels, largestPixels);
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    // Taken before any glyph is requested, since measuring the lines can already add glyphs to the
    // atlas.
    const int generation = GlyphAtlas::shared().generation();
    Typesetter setter(font, pixelSize);
    const std::vector<Line> lines = setter.lines(decodeUtf8(key.text), key.wrap, key.area.x / unitsPerPixel);
    const Font::Metrics metrics = font.metrics(pixelSize);
    const float lineAdvance = std::round(metrics.lineHeight * key.lineSpacing);
    const float height =
        metrics.ascender - metrics.descender + lineAdvance * static_cast<float>(lines.size() - 1);
    float width = 0;
    for (const Line& line : lines)
        width = std::max(width, line.width);

    const Vec2 room = key.area / unitsPerPixel;
    const Vec2 share = placement(key.alignment);
    out.pieces.clear();
    out.size = Vec2(width, height) * unitsPerPixel;
    // Baselines and the start of each line are rounded to whole pixels. Where the text is larger
    // than the room, the difference is negative and centred text sticks out equally on both sides.
    float baseline = std::round((room.y - height) * share.y + metrics.ascender);
    for (const Line& line : lines) {
        float pen = std::round((room.x - line.width) * share.x);
        for (std::size_t index = 0; index < line.codes.size(); ++index) {
            const char32_t code = line.codes[index];
            if (index)
                pen += font.kerning(line.codes[index - 1], code, pixelSize);
            for (const bool outline : {true, false}) {
                if (outline && key.outline == 0)
                    continue;
                const std::optional<Font::Glyph> glyph =
                    font.glyph(code, pixelSize, outline ? key.outline : 0);
                // Pieces made before the atlas started afresh point at places that now hold
                // something else, so the whole text has to be set again.
                if (!glyph || GlyphAtlas::shared().generation() != generation)
                    return false;
                // A glyph with nothing to show, such as a blank, makes no piece but still moves
                // the pen.
                if (glyph->seen) {
                    // Down from the top: the glyph's own y goes up from the baseline.
                    const Vec2 low(pen + glyph->box.min.x, baseline - glyph->box.max.y);
                    const Vec2 high(pen + glyph->box.max.x, baseline - glyph->box.min.y);
                    out.pieces.push_back({{low * unitsPerPixel, high * unitsPerPixel}, glyph->uv, outline});
                }
            }
            // Passes 0 because the kerning was already added at the top of the loop.
            pen += setter.advance(code, 0);
        }
        baseline += lineAdvance;
    }
    return true;
}

} // namespace

void Text::describe(Fields& fields) {
    Graphic::describe(fields);
    fields("text", text)("font", font)("fontSize", fontSize)("alignment", alignment)("wrap", wrap)(
        "shrinkToFit", shrinkToFit)("lineSpacing", lineSpacing)("outline", outline)(
        "outlineColor", outlineColor)("shadow", shadow)("shadowColor", shadowColor);
}

// The default font is shared by the texts without one of their own. The static pointer is weak, so
// it does not keep the font loaded by itself; a failed load is tried again on a later call but
// logged once.
std::shared_ptr<Font> Text::typeface() {
    if (font)
        return font;
    static std::weak_ptr<Font> shared;
    std::shared_ptr<Font> found = shared.lock();
    if (!found) {
        found = resources().load<Font>(defaultFont);
        static bool reported = false;
        if (!found && !std::exchange(reported, true))
            log::error("the font {} that texts use by default is missing from the package", defaultFont);
        shared = found;
    }
    return found;
}

const TextLayout& Text::layout() {
    if (!laidOut)
        laidOut = std::make_shared<TextLayout>();
    const std::shared_ptr<Font> face = typeface();
    // Before the first `paint` there is no measured scale, yet `textSize` may already need a
    // layout.
    if (pixelsPerUnit <= 0)
        pixelsPerUnit = expectedPixelsPerUnit();
    const float size = std::max(fontSize, 0.0f);
    // The outline is capped at a sixth of the size and is at least one pixel if there is one at
    // all: size 48 with an outline of 10 at 2 pixels per unit gives min(10, 8) * 2 = 16 pixels.
    TextLayout::Key key{
        text,
        face.get(),
        size,
        std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit)), smallestPixels, largestPixels),
        rectTransform().rect().size(),
        alignment,
        wrap,
        shrinkToFit,
        lineSpacing,
        outline > 0 ? std::max(1, static_cast<int>(std::lround(std::min(outline, size / 6) * pixelsPerUnit)))
                    : 0,
        GlyphAtlas::shared().generation()};
    if (laidOut->key == key)
        return *laidOut;
    // Stored before the early return, so a text that cannot be laid out stays empty without
    // another try until its key changes.
    laidOut->key = key;
    laidOut->pieces.clear();
    laidOut->size = {};
    // `typeset` divides by the key's font size, so zero must not get there.
    if (!face || size <= 0)
        return *laidOut;
    float tried = size;
    for (int attempt = 0; attempt < shrinkTries; ++attempt) {
        // The atlas may start afresh once; the second time every glyph has room.
        if (!typeset(*face, key, tried, *laidOut) && !typeset(*face, key, tried, *laidOut))
            break;
        // The small tolerance keeps rounding errors from shrinking a text that fits exactly.
        const bool fits = laidOut->size.x <= key.area.x + 0.01f && laidOut->size.y <= key.area.y + 0.01f;
        if (!shrinkToFit || fits)
            break;
        tried *= shrinkStep;
    }
    // The atlas may have started afresh during typesetting. With the generation from before, the
    // next call would find a different key and lay out the same text again.
    laidOut->key.atlasGeneration = GlyphAtlas::shared().generation();
    return *laidOut;
}

float Text::expectedPixelsPerUnit() const {
    // As the painter will measure it: an overlay's world units are pixels, and the others are seen through
    // the camera that the pointer reaches them by.
    const Canvas* own = canvas();
    const Camera* camera = own ? own->eventCamera() : nullptr;
    const Mat4 toWorld = node().worldMatrix();
    const auto toPixels = [&](Vec3 local) {
        const Vec3 world = transformPoint(toWorld, local);
        return camera ? Vec2(camera->worldToScreenPoint(world)) : Vec2(world);
    };
    const Vec2 origin = toPixels(Vec3(0));
    // Subtracting the origin leaves only scale and rotation, and the larger axis wins: a node
    // scaled by (2, 1) in an overlay gives 2.
    return std::max(glm::length(toPixels({1, 0, 0}) - origin), glm::length(toPixels({0, 1, 0}) - origin));
}

Vec2 Text::textSize() {
    return layout().size;
}

void Text::paint(Painter& painter) {
    // Has to come before `layout`, which builds the pixel size from it; a changed scale thus leads
    // to new glyphs rather than stretched ones.
    pixelsPerUnit = painter.pixelsPerUnit();
    const TextLayout& laid = layout();
    if (laid.pieces.empty())
        return;
    const Rect& area = rectTransform().rect();
    // The pieces lie on whole pixels relative to this corner, so snapping it once lines up the
    // whole text.
    const Vec2 topLeft = painter.snap({area.min.x, area.max.y});
    const Texture* atlas = &GlyphAtlas::shared().texture();
    // Pieces count y downwards, the node upwards: with the top at 100, a box from 10 to 30 spans
    // 70 to 90.
    const auto draw = [&](Vec2 offset, Color tint, bool outlines) {
        for (const TextLayout::Piece& piece : laid.pieces) {
            if (piece.outline != outlines)
                continue;
            const Vec2 low(topLeft.x + piece.box.min.x + offset.x, topLeft.y - piece.box.max.y + offset.y);
            const Vec2 high(topLeft.x + piece.box.max.x + offset.x, topLeft.y - piece.box.min.y + offset.y);
            const Rect& uv = piece.uv;
            painter.quad({low, {high.x, low.y}, high, {low.x, high.y}},
                         {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}}, tint, atlas);
        }
    };
    const bool outlined = laid.key.outline > 0;
    // Later quads cover earlier ones, hence shadow, outline, letters. Each alpha is multiplied by
    // that of `color`, so fading the text fades all three: a shadow of 0.5 on a half faded text
    // has 0.25.
    if (shadow != Vec2(0)) {
        const Color shade = shadowColor.withAlpha(shadowColor.a * color.a);
        if (outlined)
            draw(shadow, shade, true);
        draw(shadow, shade, false);
    }
    if (outlined)
        draw({}, outlineColor.withAlpha(outlineColor.a * color.a), true);
    draw({}, color, false);
}

} // namespace engine
