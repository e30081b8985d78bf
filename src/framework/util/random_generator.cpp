#include "framework/util/random_generator.h"

#include <cmath>

namespace {

constexpr double oneOver2To31 = 1.0 / 2147483648.0;
constexpr std::uint32_t lowerThirtyOneBits = 0x7FFFFFFF;

/// A wrap period of -1 pins every read to the first value; 0 lets the position run on unchecked.
constexpr int pinnedToFirst = -1;
constexpr int unwrapped = 0;

/// In floats, and rounded towards the more negative, so that a value below 1 stays below `max`.
int toRange(float value, int min, int max) {
    return static_cast<int>(std::floor(value * static_cast<float>(max - min) + static_cast<float>(min)));
}

} // namespace

float RandomGenerator::XorShift128::next() {
    std::uint32_t t = x ^ (x << 11);
    t ^= t >> 8;
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t;
    // Exact in double; the one rounding to float is what makes values within 2^-25 of 1 exactly 1.
    return static_cast<float>(static_cast<double>(w & lowerThirtyOneBits) * oneOver2To31);
}

RandomGenerator::RandomGenerator(int seed) : random_{.x = static_cast<std::uint32_t>(seed)} {}

void RandomGenerator::Init(int count) {
    m_count = count;
    m_listValues.clear();
    for (int drawn = 0; drawn < count; ++drawn)
        m_listValues.push_back(random_.next());
}

void RandomGenerator::Clear() {
    m_listValues.clear();
    m_index = 0;
}

float RandomGenerator::GetValue() {
    const float value = m_listValues.at(static_cast<std::size_t>(m_index));
    m_index = wrap(m_index + 1);
    return value;
}

int RandomGenerator::GetRange(int min, int max) {
    return toRange(GetValue(), min, max);
}

float RandomGenerator::GetRange(float min, float max) {
    return (max - min) * GetValue() + min;
}

int RandomGenerator::GetRange(int index, int min, int max) const {
    return toRange(m_listValues.at(static_cast<std::size_t>(wrap(index))), min, max);
}

int RandomGenerator::wrap(int index) const {
    if (m_count == unwrapped)
        return index;
    if (m_count == pinnedToFirst)
        return 0;
    return index % m_count;
}
