/*
 * Opens a typeface from memory with FreeType and draws its characters into the shared atlas, with
 * measures in pixels. A glyph is looked up by code, size and outline, and on a miss it is loaded,
 * stroked if outlined, rendered and placed. The one FreeType face holds a single current size, so
 * whatever depends on the size calls setSize first.
 */
#include "engine/ui/graphics/font.h"

#include "engine/ui/graphics/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <fmt/format.h>

#include <stdexcept>

namespace engine {
namespace {

constexpr float fromFixed = 1.0f / 64; ///< FreeType counts in 64ths of a pixel.

FT_Library library() {
    static FT_Library shared = [] {
        // Runs once, at first use; if it throws, the next call tries again.
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            throw std::runtime_error("FreeType does not start");
        return made;
    }();
    return shared;
}

/// Lets go of a FreeType glyph when it leaves its scope.
struct GlyphHolder {
    FT_Glyph glyph = nullptr;
    ~GlyphHolder() {
        if (glyph)
            FT_Done_Glyph(glyph);
    }
};

} // namespace

struct Font::Face {
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    int pixelSize = 0;

    // Also runs when Font's constructor throws, so either handle may still be null.
    ~Face() {
        if (stroker)
            FT_Stroker_Done(stroker);
        if (face)
            FT_Done_Face(face);
    }
};

Font::Font(std::string fontBytes) : bytes(std::move(fontBytes)), face(std::make_unique<Face>()) {
    // FreeType reads from this memory for as long as the face lives, without copying it. The bytes
    // must stay unchanged, and being declared before the face they are destroyed after it.
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
    if (FT_New_Memory_Face(library(), data, static_cast<FT_Long>(bytes.size()), 0, &face->face) != 0)
        throw std::runtime_error("it is no font that FreeType can read");
    if (!FT_IS_SCALABLE(face->face))
        throw std::runtime_error("the font has no outlines to draw at every size");
    FT_Stroker_New(library(), &face->stroker);
}

// Defined here because unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::load(AssetFile& file) {
    return std::make_shared<Font>(std::move(file.bytes));
}

void Font::setSize(int pixelSize) {
    if (face->pixelSize == pixelSize)
        return;
    // A width of 0 makes FreeType use the height for both.
    FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize));
    face->pixelSize = pixelSize;
}

Font::Metrics Font::metrics(int pixelSize) {
    setSize(pixelSize);
    const FT_Size_Metrics& size = face->face->size->metrics;
    return {static_cast<float>(size.ascender) * fromFixed, static_cast<float>(size.descender) * fromFixed,
            static_cast<float>(size.height) * fromFixed};
}

float Font::kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(face->face))
        return 0;
    setSize(pixelSize);
    FT_Vector delta{};
    // The default mode scales the distance to the current size, hence setSize above.
    FT_Get_Kerning(face->face, FT_Get_Char_Index(face->face, left), FT_Get_Char_Index(face->face, right),
                   FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) * fromFixed;
}

std::optional<Font::Glyph> Font::glyph(char32_t code, int pixelSize, int outline) {
    GlyphAtlas& atlas = GlyphAtlas::shared();
    // After a fresh start the cached texture coordinates point at room that was cleared, so all of
    // them go.
    if (atlasGeneration != atlas.generation()) {
        glyphs.clear();
        atlasGeneration = atlas.generation();
    }
    const auto key = std::tuple(code, pixelSize, outline);
    if (const auto found = glyphs.find(key); found != glyphs.end())
        return found->second;

    setSize(pixelSize);
    FT_Face typeface = face->face;
    // A character the font lacks has index 0, which loads its missing-glyph shape. A failed load
    // is cached as an empty glyph, so it is not tried at each call.
    if (FT_Load_Glyph(typeface, FT_Get_Char_Index(typeface, code), FT_LOAD_TARGET_LIGHT) != 0)
        return glyphs[key] = Glyph{};
    Glyph made;
    // Read before stroking, so an outlined glyph moves the pen as far as the plain one.
    made.advance = static_cast<float>(typeface->glyph->advance.x) * fromFixed;

    GlyphHolder holder;
    if (FT_Get_Glyph(typeface->glyph, &holder.glyph) != 0)
        return glyphs[key] = made;
    if (outline > 0) {
        FT_Stroker_Set(face->stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // False takes the outer border; true frees the old glyph as the holder receives the new
        // one.
        FT_Glyph_StrokeBorder(&holder.glyph, face->stroker, false, true);
    }
    if (FT_Glyph_To_Bitmap(&holder.glyph, FT_RENDER_MODE_NORMAL, nullptr, true) != 0)
        return glyphs[key] = made;
    const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(holder.glyph);
    const FT_Bitmap& bitmap = drawn->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    if (width > 0 && height > 0) {
        const std::optional<Rect> room = atlas.place(width, height, bitmap.buffer, bitmap.pitch);
        if (!room) {
            // Nothing is cached here: the generation has changed, so the next call clears the map
            // and draws again.
            atlas.startAfresh();
            return std::nullopt;
        }
        made.uv = *room;
        // A top of 12 and a height of 15 put the box from -3 to 12 around the baseline.
        made.box = {Vec2(drawn->left, drawn->top - height), Vec2(drawn->left + width, drawn->top)};
        made.seen = true;
    }
    return glyphs[key] = made;
}

} // namespace engine
