#pragma once

#include "engine/math/bounds.h"
#include "engine/render/resources/texture.h"

#include <optional>

namespace engine {

/// One texture that holds the glyphs of every font at every size in use, and a spot of white for plain
/// colour, so that text and coloured panels share batches. When it is full it starts afresh, larger.
class GlyphAtlas {
public:
    static GlyphAtlas& shared();

    const Texture& texture() const { return *picture; }
    /// Where plain colour is sampled.
    Vec2 whiteSpot() const;

    /// Copies a coverage map, rows from the top, into free room. None when the atlas is full; the caller then
    /// asks `startAfresh` and lays out again.
    std::optional<Rect> place(int width, int height, const unsigned char* coverage, int pitch);
    void startAfresh();
    /// Counts the fresh starts, so that a layout knows when its texture coordinates went stale.
    int generation() const { return fresh; }

private:
    GlyphAtlas();
    void clear(int size);

    std::shared_ptr<Texture> picture;
    int size = 0;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    int fresh = 0;
};

} // namespace engine
