#pragma once

#include "engine/math/color.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A colour in four bytes, with straight alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel of(Color color) {
        const auto byte = [](float value) {
            return static_cast<std::uint8_t>(std::lround(clamp01(value) * 255));
        };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }

    bool operator==(const Pixel&) const = default;
};

/// Pixels in memory, row by row from the bottom left.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// Both throw when the bytes are not a picture. The second reads the size and leaves `pixels` empty.
    static Bitmap fromPng(std::string_view bytes);
    static Bitmap fromPngHeader(std::string_view bytes);
    std::string toPng() const;

    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    /// The next smaller mipmap.
    Bitmap halved() const;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

} // namespace engine
