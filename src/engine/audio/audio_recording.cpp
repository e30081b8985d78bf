/*
 * Lends a buffer to the mixer, which appends interleaved stereo floats to it as the host's clock
 * moves on. The constructor starts this and the destructor ends it. In between, the buffer can be
 * measured or written out as a wave file, and holds what was mixed up to the mixer's last update.
 */
#include "engine/audio/audio_recording.h"

#include "engine/audio/mixer.h"
#include "engine/core/guard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace engine {
namespace {

template <class T>
void put(std::ofstream& file, T value) {
    file.write(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

AudioRecording::AudioRecording() {
    Mixer::current().startRecording(mixed);
}

AudioRecording::~AudioRecording() {
    // Stopping mixes the sound still due into `mixed`, which outlives this body.
    guard("the sound's recording", [] { Mixer::current().stopRecording(); });
}

float AudioRecording::peak(float from, float to) const {
    const auto index = [&](float seconds) {
        // Doubling after the cast lands on a left sample: 0.5 s is frame 22050, index 44100.
        // Moments outside the recording are clamped, so an empty range gives a peak of 0.
        return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0f, seconds) * sampleRate) * 2, 0,
                                       mixed.size());
    };
    float loudest = 0;
    for (std::size_t i = index(from); i < index(to); ++i)
        loudest = std::max(loudest, std::abs(mixed[i]));
    return loudest;
}

void AudioRecording::saveWav(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot write the recording to " + path);
    // A wave file of 32-bit floats, so that nothing is clipped.
    constexpr std::uint16_t floats = 3;
    constexpr std::uint16_t channels = 2;
    constexpr std::uint16_t bytesPerSample = sizeof(float);
    const auto dataBytes = static_cast<std::uint32_t>(mixed.size() * bytesPerSample);
    file.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then the samples.
    put<std::uint32_t>(file, 36 + dataBytes);
    file.write("WAVEfmt ", 8);
    put<std::uint32_t>(file, 16);
    put(file, floats);
    put(file, channels);
    put<std::uint32_t>(file, sampleRate);
    put<std::uint32_t>(file, sampleRate * channels * bytesPerSample);
    // The product is an int, so the type is named to write two bytes, not four.
    put<std::uint16_t>(file, channels * bytesPerSample);
    put<std::uint16_t>(file, bytesPerSample * 8);
    file.write("data", 4);
    put(file, dataBytes);
    file.write(reinterpret_cast<const char*>(mixed.data()), dataBytes);
    if (!file)
        throw std::runtime_error("cannot write the recording to " + path);
}

} // namespace engine
