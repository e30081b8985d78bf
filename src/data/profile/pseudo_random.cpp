/*
 * Serves random integers, bytes and yes-or-no chances from one clock-seeded Mersenne Twister. The
 * other draws all end in the two-bound next, which holds the lock around the engine, so threads
 * can share the instance.
 */
#include "data/profile/pseudo_random.h"

#include <algorithm>
#include <chrono>

PseudoRandom::PseudoRandom()
    : _random(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count())) {}

PseudoRandom& PseudoRandom::getInstance() {
    // It is never deleted, so it stays usable while other statics are destroyed at exit.
    static PseudoRandom* const _pseudoRandom = new PseudoRandom;
    return *_pseudoRandom;
}

int PseudoRandom::next(int limitation) {
    return next(0, limitation);
}

int PseudoRandom::next(int min, int max) {
    // The distribution needs a lower bound no greater than its upper one, so an empty range
    // returns min: next(0) gives 0.
    if (max <= min)
        return min;
    const std::lock_guard guard(lock);
    return std::uniform_int_distribution<int>(min, max - 1)(_random);
}

std::vector<std::uint8_t> PseudoRandom::generateRandom(int bytecount) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(bytecount, 0)));
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(next(256));
    return bytes;
}

bool PseudoRandom::happen(int limitation) {
    return limitation >= next(THOUSAND);
}

bool PseudoRandom::happen(float withInOne) {
    if (withInOne <= 0)
        return false;
    if (withInOne >= 1)
        return true;
    return static_cast<int>(withInOne * THOUSAND) >= next(THOUSAND);
}
