#pragma once

#include <cstdint>
#include <iterator>

/// Chance for what a replay need not repeat. The host seeds it. Main thread only.
namespace engine::random {

void seed(std::uint64_t value);

std::uint32_t bits();

/// From `min` to `max`.
float range(float min, float max);

/// From 0 up to but not including `count`; 0 when `count` is not positive.
int below(int count);

/// One element of a list that is not empty.
template <class List>
const auto& pick(const List& list) {
    return list[below(static_cast<int>(std::size(list)))];
}

} // namespace engine::random
