#include "engine/audio/mixer.h"

#include "engine/audio/ogg_decoder.h"
#include "engine/core/log.h"
#include "engine/host/host.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <alsa/error.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

/// A streamed clip keeps this many pieces queued, each this long: a second ahead of what is heard.
constexpr int streamPieces = 4;
constexpr double pieceSeconds = 0.25;
/// OpenAL cannot play at a pitch of 0.
constexpr float lowestPitch = 0.001f;
constexpr int recordingRate = 44100;
/// Copies of a one-shot begun closer together than this are one sound to the ear: four frames.
constexpr double heardApart = 0.07;

void ignoreSoundCardComplaint(const char*, int, const char*, int, const char*, ...) {}

/// Keeps the sound libraries from writing to the standard error. On a machine with no sound card, opening the
/// loudspeaker makes ALSA and OpenAL complain there at length, and the game then says so itself in one line.
/// Only their own reports are turned off, through their own switches: ALSA's error hook, and OpenAL's log
/// level, which it reads once, before its first call, and which a developer may still set to see its log.
void quietSoundLibraries() {
    [[maybe_unused]] static const bool quiet = [] {
        snd_lib_error_set_handler(ignoreSoundCardComplaint);
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        return true;
    }();
}

double offsetIn(const AudioClip& clip, double seconds) {
    return clip.length() > 0 ? std::fmod(seconds, static_cast<double>(clip.length())) : 0;
}

} // namespace

struct Mixer::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    Device(ALCdevice* device, ALCcontext* context) : device(device), context(context) {}
    ~Device() {
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
};

Voice::Voice(std::shared_ptr<AudioClip> played, unsigned whole, double offset, const AudioSource& tuning,
             bool startPaused)
    : clip(std::move(played)), paused(startPaused) {
    alGenSources(1, &source);
    // Sound has no direction: each channel of the clip goes straight to its own ear.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // A streamed clip loops by going back in its decoder, never by OpenAL's looping, which would go round the
    // few pieces queued: the stream is there before the tuning so that the tuning knows it.
    if (whole == 0)
        stream = std::make_unique<OggDecoder>(clip->oggBytes());
    tune(tuning.volume(), tuning.pitch(), tuning.loops());
    const double start = offsetIn(*clip, offset);
    if (whole != 0) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(whole));
        alSourcef(source, AL_SEC_OFFSET, static_cast<float>(start));
    } else {
        stream->seek(start);
        pieces.resize(streamPieces);
        alGenBuffers(streamPieces, pieces.data());
        for (const unsigned piece : pieces)
            if (fill(piece))
                alSourceQueueBuffers(source, 1, &piece);
    }
    if (!paused)
        alSourcePlay(source);
}

Voice::~Voice() {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    if (!pieces.empty())
        alDeleteBuffers(static_cast<ALsizei>(pieces.size()), pieces.data());
}

void Voice::tune(float volume, float pitch, bool loops) {
    alSourcef(source, AL_GAIN, volume);
    alSourcef(source, AL_PITCH, std::max(pitch, lowestPitch));
    loop = loops;
    if (!stream)
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void Voice::refill() {
    if (!stream)
        return;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint piece = 0;
        alSourceUnqueueBuffers(source, 1, &piece);
        if (fill(piece))
            alSourceQueueBuffers(source, 1, &piece);
    }
    ALint state = 0;
    ALint queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && queued > 0 && !paused)
        alSourcePlay(source); // It ran dry after a stall.
}

void Voice::pause(bool value) {
    paused = value;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING)
        alSourcePause(source);
    else if (!paused && (state == AL_PAUSED || state == AL_INITIAL))
        alSourcePlay(source);
}

bool Voice::fill(unsigned piece) {
    if (drained)
        return false;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(stream->rate() * pieceSeconds) * 2);
    std::size_t frames = stream->readStereo(samples);
    if (frames == 0 && loop) {
        stream->seek(0);
        frames = stream->readStereo(samples);
    }
    if (frames == 0) {
        drained = true;
        return false;
    }
    alBufferData(piece, AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(frames * 2 * sizeof(std::int16_t)), stream->rate());
    return true;
}

Mixer& Mixer::current() {
    static Mixer mixer;
    return mixer;
}

Mixer::Mixer() = default;

Mixer::~Mixer() {
    closeAll();
}

double Mixer::clock() const {
    if (!hasHost())
        return 0;
    const double now = host().clock();
    return now - pausedFor - (pausedAt ? now - *pausedAt : 0);
}

void Mixer::openSpeaker() {
    if (speaker)
        return;
    quietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log::info("There is no sound device, so the game plays in silence");
        return;
    }
    // The loudspeaker rounds off a mix that would pass full scale, as when two barrels blow up under the
    // fanfare and the crowd: a player hears it louder for a moment, never broken. A recording does not, so
    // that it shows what was asked for.
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        log::warning("The sound device would not open, so the game plays in silence");
        return;
    }
    Device* before = active();
    speaker = std::make_unique<Device>(device, context);
    if (!recorder)
        switchDevice(before);
}

void Mixer::closeAll() {
    for (const Ref<AudioSource>& source : sounding)
        if (source)
            source->voice.reset();
    dropUnpacked();
    recorder.reset();
    recording = nullptr;
    speaker.reset();
    alcMakeContextCurrent(nullptr);
    // The next engine starts its clock afresh.
    sounding.clear();
    pausedFor = 0;
    pausedAt.reset();
}

void Mixer::update() {
    record();
    std::erase_if(sounding, [](const Ref<AudioSource>& source) {
        if (!source || !source->sounding)
            return true;
        if (!source->isPlaying()) {
            source->sounding = false;
            source->voice.reset();
            return true;
        }
        if (source->voice)
            source->voice->refill();
        return false;
    });
    for (auto entry = clips.begin(); entry != clips.end();)
        if (entry->second.clip.expired()) {
            alDeleteBuffers(1, &entry->second.buffer);
            entry = clips.erase(entry);
        } else {
            ++entry;
        }
}

void Mixer::setPaused(bool paused) {
    if (paused == pausedAt.has_value())
        return;
    // What sounded before the pause is mixed, and the pause itself is silence.
    record();
    for (const Ref<AudioSource>& source : sounding)
        if (source && source->voice)
            source->voice->pause(paused);
    const double now = hasHost() ? host().clock() : 0;
    if (paused) {
        pausedAt = now;
    } else {
        pausedFor += now - *pausedAt;
        pausedAt.reset();
    }
}

void Mixer::start(AudioSource& source) {
    stop(source);
    source.doubled = doubles(source);
    sounding.emplace_back(&source);
    giveVoice(source);
}

bool Mixer::doubles(const AudioSource& source) const {
    if (source.loops() || !source.ownClip)
        return false;
    return std::ranges::any_of(sounding, [&](const Ref<AudioSource>& other) {
        return other && other != &source && !other->doubled && other->ownClip == source.ownClip &&
               other->isPlaying() && other->secondsPlayed() < heardApart;
    });
}

void Mixer::stop(AudioSource& source) {
    source.doubled = false;
    source.voice.reset();
    std::erase_if(sounding, [&](const Ref<AudioSource>& other) { return !other || other == &source; });
}

void Mixer::startRecording(std::vector<float>& samples) {
    if (recorder)
        throw std::logic_error("there is a recording already, and there can be one at a time");
    quietSoundLibraries();
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device)
        throw std::runtime_error("OpenAL cannot mix sound into memory");
    if (!alcIsRenderFormatSupportedSOFT(device, recordingRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        throw std::runtime_error("OpenAL cannot mix sound into memory as stereo floats");
    }
    // Nothing may soften or round the mix: a recording shows what was asked for.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 recordingRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        throw std::runtime_error("OpenAL cannot make a context to mix into memory");
    }
    Device* before = active();
    recorder = std::make_unique<Device>(device, context);
    recording = &samples;
    recordingStart = hasHost() ? host().clock() : 0;
    recordedFrames = 0;
    switchDevice(before);
}

void Mixer::stopRecording() {
    if (!recorder)
        return;
    record();
    const std::unique_ptr<Device> finished = std::move(recorder);
    recording = nullptr;
    switchDevice(finished.get());
}

Mixer::Device* Mixer::active() const {
    return recorder ? recorder.get() : speaker.get();
}

void Mixer::switchDevice(Device* from) {
    // Voices and unpacked clips belong to the device that made them.
    if (from)
        alcMakeContextCurrent(from->context);
    for (const Ref<AudioSource>& source : sounding)
        if (source)
            source->voice.reset();
    dropUnpacked();
    alcMakeContextCurrent(active() ? active()->context : nullptr);
    for (const Ref<AudioSource>& source : sounding)
        if (source && source->isPlaying())
            giveVoice(*source);
}

void Mixer::giveVoice(AudioSource& source) {
    if (!active() || !source.ownClip || source.doubled)
        return;
    const std::shared_ptr<AudioClip>& clip = source.ownClip;
    const unsigned whole = clip->isStreamed() ? 0 : unpacked(clip);
    source.voice = std::make_unique<Voice>(clip, whole, source.time(), source, pausedAt.has_value());
}

unsigned Mixer::unpacked(const std::shared_ptr<AudioClip>& clip) {
    const auto known = clips.find(clip.get());
    if (known != clips.end() && !known->second.clip.expired())
        return known->second.buffer;
    OggDecoder decoder(clip->oggBytes());
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> piece(8192);
    while (const std::size_t frames = decoder.readStereo(piece))
        samples.insert(samples.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(frames * 2));
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), decoder.rate());
    if (known != clips.end())
        alDeleteBuffers(1, &known->second.buffer);
    clips[clip.get()] = {clip, buffer};
    return buffer;
}

void Mixer::dropUnpacked() {
    for (const auto& [clip, entry] : clips)
        alDeleteBuffers(1, &entry.buffer);
    clips.clear();
}

void Mixer::record() {
    if (!recorder || !recording || !hasHost())
        return;
    const auto due =
        static_cast<std::size_t>(std::llround((host().clock() - recordingStart) * recordingRate));
    if (due <= recordedFrames)
        return;
    const std::size_t frames = due - recordedFrames;
    const std::size_t start = recording->size();
    recording->resize(start + frames * 2);
    alcRenderSamplesSOFT(recorder->device, recording->data() + start, static_cast<ALCsizei>(frames));
    recordedFrames = due;
}

} // namespace engine
