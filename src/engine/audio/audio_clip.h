#pragma once

#include "engine/assets/asset.h"

namespace engine {

/// A sound, from an ".ogg". It stays compressed: a short one is unpacked when it is first heard, and a long
/// one piece by piece as it plays.
class AudioClip final : public Asset {
public:
    /// Throws when the bytes are not mono or stereo Ogg Vorbis.
    explicit AudioClip(std::string oggBytes);

    /// In seconds.
    float length() const { return seconds; }
    bool isStreamed() const { return seconds > longestUnpacked; }
    std::string_view oggBytes() const { return bytes; }

private:
    static constexpr float longestUnpacked = 6;

    std::string bytes;
    float seconds;
};

} // namespace engine
