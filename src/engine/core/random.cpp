#include "engine/core/random.h"

namespace engine::random {
namespace {

/// The state of a SplitMix64 sequence: quick, and every seed gives a sequence of its own.
std::uint64_t state = 0x853c49e6748fea9bULL;

} // namespace

void seed(std::uint64_t value) {
    state = value;
}

std::uint32_t bits() {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

float range(float min, float max) {
    // 24 bits are all that a float's fraction holds, so each value is exact and below 1.
    const float share = static_cast<float>(bits() >> 8) * 0x1p-24f;
    return min + (max - min) * share;
}

int below(int count) {
    if (count <= 0)
        return 0;
    // The high bits of a 32 by 32 bit product: no division, and no value that the low bits favour.
    return static_cast<int>((static_cast<std::uint64_t>(bits()) * static_cast<std::uint64_t>(count)) >> 32);
}

} // namespace engine::random
