#pragma once

#include "engine/math/bounds.h"
#include "engine/render/resources/texture.h"

#include <optional>

namespace engine {

/// One texture that holds the glyphs of every font at every size in use, and a spot of white for plain
/// colour, so that text and coloured panels share batches. When it is full it starts afresh: at the same
/// size when the glyphs that filled it were gathered over many frames (a text that grows in a tween leaves
/// one set of glyphs at each size it passed), larger only when what one frame shows does not fit.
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
    int freshAtFrame = -1; ///< The frame of the last fresh start.
};

} // namespace engine
