#pragma once

#include "engine/assets/asset.h"
#include "engine/math/bounds.h"

#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace engine {

/// A typeface from a ".ttf". Its glyphs are drawn into the shared glyph atlas at each pixel size that a text
/// asks for, so that text is sharp however large the screen shows it.
class Font final : public Asset {
public:
    /// Throws when the bytes are no font.
    explicit Font(std::string bytes);
    ~Font() override;
    static std::shared_ptr<Font> load(AssetFile& file);

    /// In pixels, at one pixel size. The descender is below the baseline, so it is negative.
    struct Metrics {
        float ascender = 0;
        float descender = 0;
        float lineHeight = 0;
    };
    Metrics metrics(int pixelSize);

    /// One glyph at one size, in pixels from the pen on the baseline, with where the atlas holds it.
    struct Glyph {
        Rect box;
        Rect uv;
        float advance = 0;
        bool seen = false; ///< Blanks have nothing to draw.
    };
    /// With `outline`, the glyph grown by that many pixels all round. None when the atlas has just filled up
    /// and started afresh: the caller lays its text out again.
    std::optional<Glyph> glyph(char32_t code, int pixelSize, int outline = 0);
    /// The extra room, in pixels, between a pair of letters.
    float kerning(char32_t left, char32_t right, int pixelSize);

private:
    struct Face;

    void setSize(int pixelSize);

    std::string bytes;
    std::unique_ptr<Face> face;
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs;
    int atlasGeneration = 0;
};

} // namespace engine
