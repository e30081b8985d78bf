/*
 * Checks a clip when it loads, through a decoder that lives only in the constructor.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/ogg_decoder.h"

#include <fmt/core.h>

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string oggBytes) : bytes(std::move(oggBytes)) {
    // Reads the member, because `oggBytes` has already been moved from.
    const OggDecoder decoder(bytes);
    if (decoder.channels() < 1 || decoder.channels() > 2)
        throw std::runtime_error(
            fmt::format("it has {} channels, and a clip may have 1 or 2", decoder.channels()));
    seconds = static_cast<float>(decoder.length());
}

} // namespace engine
