#include "engine/math/easing.h"

#include "engine/math/vector.h"

#include <glm/ext/scalar_constants.hpp>

#include <array>
#include <cmath>

namespace engine {
namespace {

/// How far a Back curve swings past its slow end: a tenth of the way.
constexpr float backOvershoot = 1.70158f;

using Shape = float (*)(float);

/// The In curve of each family; the other three are built from it.
constexpr std::array<Shape, 8> inCurves{
    [](float t) { return t * t; },
    [](float t) { return 1 - std::cos(t * (glm::pi<float>() / 2)); },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return t * t * ((backOvershoot + 1) * t - backOvershoot); },
};

enum class Kind { In, Out, InOut, OutIn };

float shaped(Shape in, Kind kind, float t) {
    const auto out = [in](float u) { return 1 - in(1 - u); };
    switch (kind) {
    case Kind::In: return in(t);
    case Kind::Out: return out(t);
    case Kind::InOut: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    case Kind::OutIn: return t < 0.5f ? out(2 * t) / 2 : 0.5f + in(2 * t - 1) / 2;
    }
    return t;
}

} // namespace

float ease(Easing easing, float t) {
    t = clamp01(t);
    if (easing == Easing::Linear)
        return t;
    // After Linear the enumeration runs family by family, four kinds each, in the order of `inCurves`.
    const int index = static_cast<int>(easing) - static_cast<int>(Easing::QuadIn);
    return shaped(inCurves.at(static_cast<std::size_t>(index / 4)), static_cast<Kind>(index % 4), t);
}

} // namespace engine
