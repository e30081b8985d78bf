#include "framework/compression/packed_text.h"

#include "framework/compression/base64.h"

#include <zlib.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

constexpr std::size_t blockSize = 4096;
// zlib's window bits: 15 for the largest window, negated for a raw stream, plus 16 for a gzip member.
constexpr int rawDeflate = -MAX_WBITS;
constexpr int gzipMember = MAX_WBITS + 16;
constexpr int memoryLevel = 8;
constexpr unsigned char highestAscii = 127;

struct EndDeflate {
    void operator()(z_stream* stream) const { deflateEnd(stream); }
};
struct EndInflate {
    void operator()(z_stream* stream) const { inflateEnd(stream); }
};

/// The whole of `bytes` as one stream, or none when zlib fails.
std::optional<std::string> deflateAll(std::string_view bytes, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, memoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    const std::unique_ptr<z_stream, EndDeflate> ending(&stream);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());

    std::string packed;
    std::array<char, blockSize> block;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        status = deflate(&stream, Z_FINISH);
        if (status == Z_STREAM_ERROR)
            return std::nullopt;
        packed.append(block.data(), block.size() - stream.avail_out);
    }
    if (status != Z_STREAM_END)
        return std::nullopt;
    return packed;
}

enum class Inflated { Complete, Damaged };

/// Hands each block of what `bytes` unpacks to to `take`. A gzip text may hold several members one after
/// another, as the gzip program writes when files are joined.
Inflated inflateAll(std::string_view bytes, int windowBits,
                    const std::function<void(std::string_view)>& take) {
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK)
        return Inflated::Damaged;
    const std::unique_ptr<z_stream, EndInflate> ending(&stream);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());

    std::array<char, blockSize> block;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        take(std::string_view(block.data(), block.size() - stream.avail_out));
        if (status == Z_STREAM_END) {
            if (windowBits != gzipMember || stream.avail_in == 0)
                return Inflated::Complete;
            inflateReset(&stream);
        } else if (status != Z_OK) {
            // A stream that stops short of its end is damaged as well.
            return Inflated::Damaged;
        }
    }
}

std::string asAscii(std::string_view bytes) {
    std::string text(bytes);
    for (char& character : text)
        if (static_cast<unsigned char>(character) > highestAscii)
            character = '?';
    return text;
}

/// The text deflated in the format that `windowBits` names, as base64; nothing when it cannot be packed.
std::optional<std::string> packedAsBase64(std::string_view text, int windowBits) {
    try {
        const std::optional<std::string> packed = deflateAll(text, windowBits);
        return packed ? std::optional(Base64::Encode(*packed)) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> GZip::Compress(std::string_view text) {
    return packedAsBase64(text, gzipMember);
}

std::string GZip::Decompress(std::string_view text) {
    std::string unpacked;
    try {
        const std::string packed = Base64::Decode(text);
        inflateAll(packed, gzipMember, [&](std::string_view block) { unpacked += asAscii(block); });
    } catch (const std::exception&) {
        // What was read before the error stands.
    }
    return unpacked;
}

std::optional<std::string> DeflateEx::Compress(std::string_view text) {
    return packedAsBase64(text, rawDeflate);
}

std::string DeflateEx::Decompress(std::string_view text) {
    std::string unpacked;
    const std::string packed = Base64::Decode(text);
    if (inflateAll(packed, rawDeflate, [&](std::string_view block) { unpacked += block; }) !=
        Inflated::Complete)
        throw std::runtime_error("the deflate stream is damaged");
    return unpacked;
}
