#include "engine/math/curve.h"

#include <algorithm>

namespace engine {
namespace {

float secant(const Curve::Key& a, const Curve::Key& b) {
    return (b.value - a.value) / (b.time - a.time);
}

} // namespace

Curve::Curve(std::vector<Key> keys) : keys(std::move(keys)) {
    std::stable_sort(this->keys.begin(), this->keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    // Two keys at one moment would make a step of no width; the later one wins.
    const auto sameTime = [](const Key& a, const Key& b) { return a.time == b.time; };
    std::reverse(this->keys.begin(), this->keys.end());
    this->keys.erase(std::unique(this->keys.begin(), this->keys.end(), sameTime), this->keys.end());
    std::reverse(this->keys.begin(), this->keys.end());
}

float Curve::slopeAt(std::size_t index) const {
    // The ends take the slope of their span, so that two keys make a straight line.
    if (index == 0)
        return secant(keys[0], keys[1]);
    if (index + 1 == keys.size())
        return secant(keys[index - 1], keys[index]);
    const float before = secant(keys[index - 1], keys[index]);
    const float after = secant(keys[index], keys[index + 1]);
    // A key where the curve turns, or stops, is a flat point: anything else would overshoot it.
    if (before * after <= 0)
        return 0;
    // The weighted harmonic mean is at most three times the smaller secant, which keeps each span monotone.
    const float left = keys[index].time - keys[index - 1].time;
    const float right = keys[index + 1].time - keys[index].time;
    return 3 * (left + right) / ((2 * right + left) / before + (right + 2 * left) / after);
}

float Curve::evaluate(float time) const {
    if (keys.empty())
        return 0;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const auto index = static_cast<std::size_t>(next - keys.begin()) - 1;
    const Key& a = keys[index];
    const Key& b = keys[index + 1];
    const float width = b.time - a.time;
    const float s = (time - a.time) / width;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite basis on [0, 1].
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * width * slopeAt(index) + h01 * b.value + h11 * width * slopeAt(index + 1);
}

} // namespace engine
