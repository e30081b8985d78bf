/*
 * Synthesises a faded sine and encodes it in memory as an Ogg Vorbis file, so that tests need no
 * sound files. Samples go into the Vorbis analysis in chunks, come out as blocks, then packets,
 * then Ogg pages, and the pages are appended to one string. The Encoder writes the headers when it
 * is built; after that, each chunk written must be followed by a drain, and an empty write closes
 * the stream.
 */
#include "tone.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace tone {
namespace {

constexpr float frequency = 440;
/// A short fade at each end, so that the clip starts and stops without a click.
constexpr float fadeSeconds = 0.005f;

// Owns the codec's linked states. They point at one another, so they are set up from info towards
// stream and cleared in the reverse order.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state state{};
    vorbis_block block{};
    ogg_stream_state stream{};
    std::string bytes;

    Encoder(int channels, int rate) {
        vorbis_info_init(&info);
        vorbis_encode_init_vbr(&info, channels, rate, 0.6f);
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&state, &info);
        vorbis_block_init(&state, &block);
        ogg_stream_init(&stream, 1);
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&state, &comment, &header, &comments, &codebooks);
        for (ogg_packet* packet : {&header, &comments, &codebooks})
            ogg_stream_packetin(&stream, packet);
        ogg_page page;
        // Flushing forces out even a page that is not full. Vorbis requires the audio to begin on
        // a fresh page after the headers.
        while (ogg_stream_flush(&stream, &page))
            append(page);
    }

    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&state);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // Copies at once, since a page only points into the stream's own memory, which later calls
    // reuse.
    void append(const ogg_page& page) {
        bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
        bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    // Takes out whatever is ready and returns when the analysis needs more samples, so a call may
    // well add no bytes.
    void drain() {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&state, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&state, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Unlike a flush, this gives a page only once enough packets have gathered; the
                // rest waits for later calls.
                while (ogg_stream_pageout(&stream, &page))
                    append(page);
            }
        }
    }
};

} // namespace

std::string ogg(float seconds, float amplitude, int channels, int rate) {
    Encoder encoder(channels, rate);
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    constexpr int chunk = 1024;
    for (int start = 0; start < frames; start += chunk) {
        // The last chunk is shorter: 22050 frames make 21 chunks of 1024 and one of 546.
        const int count = std::min(chunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&encoder.state, count);
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(start + i) / static_cast<float>(rate);
            // Rises from 0 to 1 over the first 5 ms and falls likewise at the end: at 1 ms the
            // factor is 0.2. The smallest of the three wins, so a very short clip never reaches
            // full amplitude.
            const float fade = std::min({1.0f, t / fadeSeconds, (seconds - t) / fadeSeconds});
            const float sample = amplitude * fade * std::sin(2 * 3.14159265f * frequency * t);
            for (int channel = 0; channel < channels; ++channel)
                buffer[channel][i] = sample;
        }
        vorbis_analysis_wrote(&encoder.state, count);
        encoder.drain();
    }
    // Writing zero samples tells Vorbis that the input is over, which releases the blocks it was
    // holding back.
    vorbis_analysis_wrote(&encoder.state, 0);
    encoder.drain();
    ogg_page page;
    // Packets that did not fill a page are still in the stream and would be missing from the
    // clip's end.
    while (ogg_stream_flush(&encoder.stream, &page))
        encoder.append(page);
    return encoder.bytes;
}

} // namespace tone
