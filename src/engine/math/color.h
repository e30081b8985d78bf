#pragma once

#include "engine/math/vector.h"

#include <optional>
#include <string_view>

namespace engine {

/// A colour as the screen shows it (sRGB), with straight alpha. The default is opaque white.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// Reads "#rgb", "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> parse(std::string_view text);
    static constexpr Color of(Vec4 v) { return {v.x, v.y, v.z, v.w}; }

    constexpr Vec4 vector() const { return {r, g, b, a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    bool operator==(const Color&) const = default;
    friend Color operator+(Color x, Color y) { return of(x.vector() + y.vector()); }
    friend Color operator-(Color x, Color y) { return of(x.vector() - y.vector()); }
    friend Color operator*(Color x, Color y) { return of(x.vector() * y.vector()); }
    friend Color operator*(Color x, float factor) { return of(x.vector() * factor); }
};

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
} // namespace colors

} // namespace engine
