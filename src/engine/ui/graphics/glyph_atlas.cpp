#include "engine/ui/graphics/glyph_atlas.h"

#include "engine/scene/time.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int firstSize = 1024;
constexpr int largestSize = 4096;
/// Clear pixels around each glyph, so that filtering never reaches a neighbour.
constexpr int padding = 1;
/// The white spot in the corner.
constexpr int whiteSize = 4;
/// A fresh start this soon after the last one means that the texts on the screen need more room: the texts
/// lay out again in the frame after a fresh start, so one that fills the atlas by then is still in view.
constexpr int framesToRefill = 1;

} // namespace

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : picture(std::make_shared<Texture>(Bitmap(1, 1))) {
    clear(firstSize);
}

Vec2 GlyphAtlas::whiteSpot() const {
    return Vec2(whiteSize * 0.5f) / static_cast<float>(size);
}

void GlyphAtlas::clear(int newSize) {
    size = newSize;
    Bitmap& bitmap = picture->edit();
    bitmap = Bitmap(size, size, Pixel{255, 255, 255, 0});
    for (int y = 0; y < whiteSize; ++y)
        for (int x = 0; x < whiteSize; ++x)
            bitmap.at(x, y).a = 255;
    shelfX = whiteSize + padding;
    shelfY = 0;
    shelfHeight = whiteSize;
}

void GlyphAtlas::startAfresh() {
    const int now = time::frameCount();
    const bool refilledAtOnce = fresh > 0 && now - freshAtFrame <= framesToRefill;
    clear(refilledAtOnce ? std::min(size * 2, largestSize) : size);
    freshAtFrame = now;
    ++fresh;
}

std::optional<Rect> GlyphAtlas::place(int width, int height, const unsigned char* coverage, int pitch) {
    if (shelfX + width + padding > size) {
        shelfY += shelfHeight + padding;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + height + padding > size || width + padding > size)
        return std::nullopt;
    Bitmap& bitmap = picture->edit();
    // Coverage comes from the top row down; the bitmap's rows go up.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            bitmap.at(shelfX + column, shelfY + height - 1 - row).a = coverage[row * pitch + column];
    const float scale = 1.0f / static_cast<float>(size);
    const Rect uv{Vec2(shelfX, shelfY) * scale, Vec2(shelfX + width, shelfY + height) * scale};
    shelfX += width + padding;
    shelfHeight = std::max(shelfHeight, height);
    return uv;
}

} // namespace engine
