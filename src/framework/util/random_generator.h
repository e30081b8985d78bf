#pragma once

#include <cstdint>
#include <vector>

/// The seeded random sequence of a match: the same seed gives the same wind and targets on every device.
/// Values are drawn ahead by `Init` and then read round and round. Reading when there are none throws
/// `std::out_of_range`.
class RandomGenerator {
public:
    explicit RandomGenerator(int seed);

    /// Replaces the values with the next `count` of the sequence. The read position stays.
    void Init(int count);
    /// Drops the values and rewinds the read position.
    void Clear();

    /// From 0 to 1. Rounding makes a very few values exactly 1.
    float GetValue();
    /// Below `max`, except for a value of exactly 1.
    int GetRange(int min, int max);
    float GetRange(float min, float max);
    /// Reads the value at `index`, leaving the read position alone.
    int GetRange(int index, int min, int max) const;

private:
    struct XorShift128 {
        std::uint32_t x;
        std::uint32_t y = 842502087;
        std::uint32_t z = 3579807591;
        std::uint32_t w = 273326509;

        float next();
    };

    int wrap(int index) const;

    XorShift128 random_;
    std::vector<float> m_listValues;
    int m_count = 0;
    int m_index = 0;
};
