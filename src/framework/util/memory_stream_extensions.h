#pragma once

#include <iosfwd>
#include <span>

/// Writes to a byte stream in memory, at its position. Bytes beyond `bytes` throw `std::out_of_range`.
struct MemoryStreamExtensions {
    static void Append(std::stringstream& stream, std::span<const char> bytes, std::size_t count);
    static void Append(std::stringstream& stream, std::span<const char> bytes, std::size_t offset,
                       std::size_t count);
    static void Append(std::stringstream& stream, char byte);

    /// Sets the length and the position to 0.
    static void Clear(std::stringstream& stream);
};
