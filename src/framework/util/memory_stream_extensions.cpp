/*
 * Writes bytes into a string stream after checking their range, and empties it for reuse; the
 * overload without an offset relies on the check of the one with it.
 */
#include "framework/util/memory_stream_extensions.h"

#include <fmt/format.h>

#include <sstream>
#include <stdexcept>

void MemoryStreamExtensions::Append(std::stringstream& stream, std::span<const char> bytes,
                                    std::size_t count) {
    Append(stream, bytes, 0, count);
}

void MemoryStreamExtensions::Append(std::stringstream& stream, std::span<const char> bytes,
                                    std::size_t offset, std::size_t count) {
    // Subtracting avoids the overflow that offset + count could have: 4 bytes from 8 of 10 fail,
    // as only 2 remain.
    if (offset > bytes.size() || count > bytes.size() - offset)
        throw std::out_of_range(
            fmt::format("{} bytes from {} lie beyond an array of {}", count, offset, bytes.size()));
    stream.write(bytes.data() + offset, static_cast<std::streamsize>(count));
}

void MemoryStreamExtensions::Append(std::stringstream& stream, char byte) {
    stream.put(byte);
}

void MemoryStreamExtensions::Clear(std::stringstream& stream) {
    stream.str({});
    // Seeking does nothing on a failed stream, so the flags go first.
    stream.clear();
    stream.seekp(0);
    stream.seekg(0);
}
