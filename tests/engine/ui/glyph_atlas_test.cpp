/*
 * Fills the shared glyph atlas over and over and checks when it grows: fills that come five frames
 * apart leave its size alone, while another fill in the same frame or one frame later doubles it.
 */
#include "engine/ui/graphics/glyph_atlas.h"

#include "support/stage.h"

#include <vector>

using namespace engine;

namespace {

class GlyphAtlasTest : public support::Stage {
protected:
    /// Places glyphs of this size until the atlas has no room, and starts it afresh as a font does then.
    void fill(int glyphSize) {
        // One byte of coverage for each pixel, in rows of glyphSize bytes, which is why the size
        // is also passed as the last argument of place.
        const std::vector<unsigned char> coverage(static_cast<std::size_t>(glyphSize * glyphSize), 200);
        GlyphAtlas& atlas = GlyphAtlas::shared();
        while (atlas.place(glyphSize, glyphSize, coverage.data(), glyphSize)) {
        }
        atlas.startAfresh();
    }
    static int size() { return GlyphAtlas::shared().texture().width(); }
};

TEST_F(GlyphAtlasTest, FillingUpOverManyFramesStartsAfreshAtTheSameSize) {
    const int first = size();
    for (int round = 0; round < 3; ++round) {
        runFrames(5);
        fill(64);
    }
    EXPECT_EQ(size(), first) << "glyphs of sizes that went by make no reason to grow";
    // Each of the three rounds started the atlas afresh once, and the generation counts that.
    EXPECT_EQ(GlyphAtlas::shared().generation(), 3);
    EXPECT_TRUE(GlyphAtlas::shared().place(64, 64, std::vector<unsigned char>(64 * 64).data(), 64))
        << "the fresh atlas has room again";
}

TEST_F(GlyphAtlasTest, FillingUpAgainAtOnceGrowsIt) {
    const int first = size();
    runFrames(5);
    fill(64);
    fill(64);
    EXPECT_EQ(size(), first * 2) << "what one frame shows needs more room";
    // One frame is too short a gap to count as a new start, so the width doubles a second time.
    runFrames(1);
    fill(64);
    EXPECT_EQ(size(), first * 4) << "still too small for the texts that laid out again";
}

} // namespace
