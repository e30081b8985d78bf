/*
 * Turns PNG bytes into pixels and back, and shrinks a picture to half its size. Rows are stored
 * from the bottom up while PNG runs from the top down, so both `fromPng` and `toPng` turn them
 * over.
 */
#include "engine/render/resources/bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

// Pixels pass to and from the library as raw bytes, so `Pixel` must stay four single bytes in the
// order red, green, blue, alpha.
constexpr int channels = sizeof(Pixel);

const stbi_uc* dataOf(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

[[noreturn]] void failToDecode() {
    throw std::runtime_error(std::string("not a readable picture: ") + stbi_failure_reason());
}

/// Weighted by alpha, so that what cannot be seen does not tint what can.
Pixel average(const std::array<Pixel, 4>& block) {
    unsigned r = 0, g = 0, b = 0, a = 0;
    for (const Pixel& pixel : block) {
        r += pixel.r * pixel.a;
        g += pixel.g * pixel.a;
        b += pixel.b * pixel.a;
        a += pixel.a;
    }
    // Wholly transparent blocks have no weight to divide by, so the first pixel stands for all
    // four.
    if (a == 0)
        return block[0];
    // Adding half the divisor rounds to the nearest. One opaque pixel with red 200 among three
    // clear ones gives red 51000 / 255 = 200 and alpha (255 + 2) / 4 = 64.
    const auto rounded = [](unsigned sum, unsigned count) {
        return static_cast<std::uint8_t>((sum + count / 2) / count);
    };
    return {rounded(r, a), rounded(g, a), rounded(b, a), rounded(a, 4)};
}

} // namespace

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

Bitmap Bitmap::fromPng(std::string_view bytes) {
    int width = 0, height = 0;
    // Held by a pointer that frees it, even if making the bitmap throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(dataOf(bytes), static_cast<int>(bytes.size()), &width, &height, nullptr,
                              channels),
        stbi_image_free);
    if (!decoded)
        failToDecode();

    Bitmap bitmap(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
        std::memcpy(&bitmap.at(0, height - 1 - y), decoded.get() + y * rowBytes, rowBytes);
    return bitmap;
}

Bitmap Bitmap::fromPngHeader(std::string_view bytes) {
    // Fills in the size alone; `pixels` stays empty, so `toPng` would throw on the result.
    Bitmap bitmap;
    if (!stbi_info_from_memory(dataOf(bytes), static_cast<int>(bytes.size()), &bitmap.width, &bitmap.height,
                               nullptr))
        failToDecode();
    return bitmap;
}

std::string Bitmap::toPng() const {
    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    // The test for emptiness must come first, as `at` needs a pixel to point to. Writing starts at
    // the last row, and the negative stride steps down to row 0.
    if (pixels.empty() ||
        !stbi_write_png_to_func(append, &png, width, height, channels, &at(0, height - 1), -width * channels))
        throw std::runtime_error("there is no picture to encode");
    return png;
}

Bitmap Bitmap::halved() const {
    // A side of 5 becomes 2, and its last row or column drops out. A side of 1 stays 1, and the
    // clamps below then count its pixels twice.
    Bitmap half(std::max(width / 2, 1), std::max(height / 2, 1));
    for (int y = 0; y < half.height; ++y) {
        const int top = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int right = std::min(2 * x + 1, width - 1);
            half.at(x, y) = average({at(2 * x, 2 * y), at(right, 2 * y), at(2 * x, top), at(right, top)});
        }
    }
    return half;
}

} // namespace engine
