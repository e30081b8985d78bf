#pragma once

#include <cstdint>
#include <mutex>
#include <random>
#include <vector>

/// The process's own random numbers, seeded from the clock when first used. The salt is drawn from it.
class PseudoRandom {
public:
    static constexpr int THOUSAND = 1000;

    static PseudoRandom& getInstance();

    /// In [0, limitation).
    int next(int limitation);
    /// In [min, max).
    int next(int min, int max);
    std::vector<std::uint8_t> generateRandom(int bytecount);

    /// A chance in a thousand: true when `limitation` is at least a draw from 0 to 999, so 0 still happens
    /// once in a thousand.
    bool happen(int limitation);
    /// A chance from 0 to 1, counted in thousandths.
    bool happen(float withInOne);

private:
    PseudoRandom();

    std::mutex lock;
    std::mt19937 _random;
};
