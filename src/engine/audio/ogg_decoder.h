#pragma once

// Ogg Vorbis, unpacked from memory. Only the audio folder includes this.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace engine {

/// Reads one Ogg Vorbis stream out of bytes that outlive it.
class OggDecoder {
public:
    /// Throws when the bytes are not Ogg Vorbis.
    explicit OggDecoder(std::string_view bytes);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    int channels() const;
    /// Frames a second.
    int rate() const;
    /// In seconds.
    double length() const;

    /// Unpacks as many frames as fit, as 16-bit samples, left and right in turn: a mono stream is heard in
    /// both ears alike. Gives the number of frames; 0 at the end.
    std::size_t readStereo(std::span<std::int16_t> into);
    void seek(double seconds);

private:
    struct Stream;
    std::unique_ptr<Stream> stream;
};

} // namespace engine
