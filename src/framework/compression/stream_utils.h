#pragma once

#include <iosfwd>
#include <span>

struct StreamUtils {
    /// Copies all of `source` through `buffer`, then flushes. Throws `std::invalid_argument` for a missing
    /// argument or a buffer of under 128 bytes, and `std::runtime_error` when a stream fails.
    static void Copy(std::istream* source, std::ostream* destination, std::span<char> buffer);
};
