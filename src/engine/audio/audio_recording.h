#pragma once

#include <string>
#include <vector>

namespace engine {

/// While it exists, sound is mixed into it, in step with the host's clock, and not into a loudspeaker. It
/// needs no sound card. There is one at a time, and the engine outlives it.
class AudioRecording {
public:
    static constexpr int sampleRate = 44100;

    /// Throws when OpenAL cannot mix into memory.
    AudioRecording();
    ~AudioRecording();
    AudioRecording(const AudioRecording&) = delete;
    AudioRecording& operator=(const AudioRecording&) = delete;

    /// Left and right in turn, up to the present frame. Nothing limits them: beyond 1, a speaker would clip.
    const std::vector<float>& samples() const { return mixed; }
    /// The loudest sample between two moments, in seconds from the start of the recording.
    float peak(float from, float to) const;

    void saveWav(const std::string& path) const;

private:
    std::vector<float> mixed;
};

} // namespace engine
