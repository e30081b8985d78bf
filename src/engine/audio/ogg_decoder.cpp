/*
 * Decodes Ogg Vorbis held in memory into 16-bit stereo, through vorbisfile. Stream gives the
 * library file-like callbacks over the bytes, which are viewed and not copied, so their owner must
 * outlive the decoder. Reads carry on from where the last read or seek left off.
 */
#include "engine/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace engine {

struct OggDecoder::Stream {
    std::string_view bytes;
    std::size_t position = 0;
    OggVorbis_File file{};
    bool opened = false;
    std::vector<std::int16_t> mono;

    static std::size_t read(void* into, std::size_t size, std::size_t count, void* source) {
        auto& self = *static_cast<Stream*>(source);
        // Cannot wrap, since `position` never passes the end. At the end it copies nothing and
        // returns 0, which vorbisfile takes as the end of the file.
        const std::size_t wanted = std::min(size * count, self.bytes.size() - self.position);
        std::memcpy(into, self.bytes.data() + self.position, wanted);
        self.position += wanted;
        return size == 0 ? 0 : wanted / size;
    }

    static int seek(void* source, ogg_int64_t offset, int whence) {
        auto& self = *static_cast<Stream*>(source);
        const auto size = static_cast<ogg_int64_t>(self.bytes.size());
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? self.position : size;
        const ogg_int64_t target = base + offset;
        // The end itself is a valid target: vorbisfile seeks there to learn the size.
        if (target < 0 || target > size)
            return -1;
        self.position = static_cast<std::size_t>(target);
        return 0;
    }

    static long tell(void* source) { return static_cast<long>(static_cast<Stream*>(source)->position); }
};

OggDecoder::OggDecoder(std::string_view bytes) : stream(std::make_unique<Stream>()) {
    stream->bytes = bytes;
    // There is no close callback, because the bytes belong to the caller.
    const ov_callbacks callbacks{Stream::read, Stream::seek, nullptr, Stream::tell};
    if (ov_open_callbacks(stream.get(), &stream->file, nullptr, 0, callbacks) != 0)
        throw std::runtime_error("it is not Ogg Vorbis");
    stream->opened = true;
}

OggDecoder::~OggDecoder() {
    if (stream->opened)
        ov_clear(&stream->file);
}

int OggDecoder::channels() const {
    return ov_info(&stream->file, -1)->channels;
}

int OggDecoder::rate() const {
    return static_cast<int>(ov_info(&stream->file, -1)->rate);
}

double OggDecoder::length() const {
    const double seconds = ov_time_total(&stream->file, -1);
    // vorbisfile reports failure as a negative number, which becomes 0 here and so keeps the range
    // in `seek` valid.
    return seconds > 0 ? seconds : 0;
}

// Returns frames, not samples, and 0 when nothing is left. An odd last sample of `into` is left
// untouched.
std::size_t OggDecoder::readStereo(std::span<std::int16_t> into) {
    const int count = channels();
    const std::size_t frames = into.size() / 2;
    std::span<std::int16_t> target = into.first(frames * 2);
    if (count == 1) {
        // Mono is decoded apart, and then each sample is written to both ears.
        stream->mono.resize(frames);
        target = stream->mono;
    }
    std::size_t filled = 0;
    auto* bytes = reinterpret_cast<char*>(target.data());
    const std::size_t room = target.size() * sizeof(std::int16_t);
    // One ov_read may return far less than was asked for, so it is repeated until the room is full
    // or the clip ends.
    while (filled < room) {
        int section = 0;
        const long got =
            ov_read(&stream->file, bytes + filled, static_cast<int>(room - filled), 0, 2, 1, &section);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // Bytes to frames: 16384 bytes are 8192 samples, which make 4096 stereo frames or 8192 mono
    // ones.
    const std::size_t decoded = filled / sizeof(std::int16_t) / static_cast<std::size_t>(count);
    if (count == 1)
        for (std::size_t i = 0; i < decoded; ++i)
            into[i * 2] = into[i * 2 + 1] = stream->mono[i];
    return decoded;
}

void OggDecoder::seek(double seconds) {
    ov_time_seek(&stream->file, std::clamp(seconds, 0.0, length()));
}

} // namespace engine
