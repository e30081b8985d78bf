/*
 * Keeps a source's place in its clip by arithmetic on the mixer's clock, so that it is known even
 * without a voice. A mark pairs a clock reading with a place in the clip, and the place now is the
 * mark plus the time since, times the speed. Starting and stopping go through the mixer, which
 * makes and drops the voice.
 */
#include "engine/audio/audio_source.h"

#include "engine/assets/fields.h"
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Defined here, where `Voice` is a complete type, as its unique_ptr needs.
AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (sounding)
        Mixer::current().stop(*this);
}

void AudioSource::describe(Fields& fields) {
    fields("clip", ownClip)("volume", gain)("pitch", speed)("loop", looping)("playOnAwake", playOnAwake);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    stop();
    ownClip = std::move(clip);
}

void AudioSource::setVolume(float value) {
    gain = clamp01(value);
    tuneVoice();
}

void AudioSource::setPitch(float value) {
    // Must come before the speed changes. After 3 s at speed 1, a change to 2 gives 3 + 1 * 2 = 5
    // a second later; without the mark it would be 4 * 2 = 8.
    markTime();
    speed = std::max(value, 0.0f);
    tuneVoice();
}

void AudioSource::setLoop(bool value) {
    // Folds past rounds away while `looping` still has its old value: a 4 s clip looped for 10 s
    // is marked at 2, and so plays 2 s more once looping ends.
    markTime();
    looping = value;
    tuneVoice();
}

void AudioSource::play() {
    if (!ownClip || !isRunning())
        return;
    sounding = true;
    // Marked before the mixer starts it, which asks `time()` where the voice should begin.
    markedAt = Mixer::current().clock();
    markedTime = 0;
    Mixer::current().start(*this);
}

void AudioSource::stop() {
    if (!sounding)
        return;
    sounding = false;
    Mixer::current().stop(*this);
}

bool AudioSource::isPlaying() const {
    return sounding && ownClip && (looping || secondsPlayed() < ownClip->length());
}

float AudioSource::time() const {
    if (!isPlaying())
        return 0;
    const double played = secondsPlayed();
    const double length = ownClip->length();
    return static_cast<float>(looping && length > 0 ? std::fmod(played, length) : played);
}

void AudioSource::onEnable() {
    if (playOnAwake)
        play();
}

double AudioSource::secondsPlayed() const {
    return markedTime + (Mixer::current().clock() - markedAt) * speed;
}

void AudioSource::markTime() {
    // From here on the clip moves at the new speed, from where it has got to.
    markedTime = time();
    markedAt = Mixer::current().clock();
}

void AudioSource::tuneVoice() {
    if (voice)
        voice->tune(gain, speed, looping);
}

} // namespace engine
