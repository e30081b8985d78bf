/*
 * Moves bytes from one stream to another through a buffer the caller owns, after checking the
 * arguments, so a bad call throws before anything is read.
 */
#include "framework/compression/stream_utils.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t smallestBuffer = 128;

[[noreturn]] void throwArgument(const std::string& parameter, const std::string& message) {
    throw std::invalid_argument(message + " (" + parameter + ")");
}

} // namespace

void StreamUtils::Copy(std::istream* source, std::ostream* destination, std::span<char> buffer) {
    if (!source)
        throwArgument("source", "Value cannot be null.");
    if (!destination)
        throwArgument("destination", "Value cannot be null.");
    if (!buffer.data())
        throwArgument("buffer", "Value cannot be null.");
    if (buffer.size() < smallestBuffer)
        throwArgument("buffer", "Buffer is too small");

    for (;;) {
        source->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize count = source->gcount();
        // A short last read sets the stream's fail bit too, so `bad` and the count are tested
        // rather than the stream itself. With a 128-byte buffer, 300 bytes arrive as 128, 128 and
        // 44, and the next read gives 0 and ends the loop.
        if (source->bad())
            throw std::runtime_error("reading the source stream failed");
        if (count == 0)
            break;
        destination->write(buffer.data(), count);
        if (!*destination)
            throw std::runtime_error("writing the destination stream failed");
    }
    destination->flush();
    if (!*destination)
        throw std::runtime_error("flushing the destination stream failed");
}
