/*
 * Turns recorded samples into a row of short energy windows and measures sounds against them, and
 * notes as the game runs which sounds began and when. SoundLog fills its list frame by frame;
 * readWaveStereo later supplies the samples from which a Listening is built. bedDb then finds the
 * background level, and judge looks for each sound's onset and compares its level with that bed.
 * Both sides must count seconds from the same start, which is what SoundLog's `zero` is for.
 */
#include "tools/playtest/listening.h"

#include "engine/audio/audio_source.h"
#include "engine/host/host.h"
#include "framework/sound/sound_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace {

/// Quieter than anything a speaker makes heard, so that silence has a level.
constexpr double silenceDb = -120;
/// A sound's onset is a rise of this much over the level just before it.
constexpr double clearRise = 2; // 3 dB in energy
/// How far back the level before an onset is taken.
constexpr double before = 0.1;

// The input is a mean square, not an amplitude, hence the factor 10: 0.01 gives -20 dB. Zero has
// no logarithm and takes the floor.
double decibels(double energy) {
    return energy > 0 ? std::max(silenceDb, 10 * std::log10(energy)) : silenceDb;
}

} // namespace

// At 48000 frames a second a window is 480 frames, so 960 samples of both ears. The rate must be
// at least 100 for a window to hold a frame.
Listening::Listening(std::span<const float> stereo, int rate) {
    const auto perWindow = static_cast<std::size_t>(window * rate) * 2;
    for (std::size_t start = 0; start + perWindow <= stereo.size(); start += perWindow) {
        double sum = 0;
        for (const float sample : stereo.subspan(start, perWindow)) {
            sum += static_cast<double>(sample) * sample;
            loudest = std::max(loudest, std::abs(sample));
        }
        energy.push_back(sum / static_cast<double>(perWindow));
    }
    // The tail too short for a window gets no energy, but its samples still count towards the
    // peak.
    for (const float sample : stereo.subspan(energy.size() * perWindow))
        loudest = std::max(loudest, std::abs(sample));
}

// Moments outside the recording are clamped. The result may equal energy.size(), so it serves as
// the end of a range and must be checked before it is used as an index.
std::size_t Listening::windowAt(double seconds) const {
    return std::min(energy.size(), static_cast<std::size_t>(std::max(0.0, seconds) / window));
}

double Listening::meanEnergy(std::size_t first, std::size_t last) const {
    if (last <= first)
        return 0;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i)
        sum += energy[i];
    return sum / static_cast<double>(last - first);
}

double Listening::levelDb(double from, double to) const {
    return decibels(meanEnergy(windowAt(from), windowAt(to)));
}

// Slides a span of ten windows along one window at a time. A stretch shorter than the span holds
// no position for it and yields the silence level.
double Listening::loudestDb(double from, double to) const {
    const auto span = static_cast<std::size_t>(loudness / window);
    double loudestEnergy = 0;
    for (std::size_t i = windowAt(from); i + span <= windowAt(to); ++i)
        loudestEnergy = std::max(loudestEnergy, meanEnergy(i, i + span));
    return decibels(loudestEnergy);
}

float Listening::peak() const {
    return loudest;
}

std::optional<double> Listening::onsetNear(double at, double early, double late) const {
    const auto back = static_cast<std::size_t>(before / window);
    // Of the clear rises near the moment the nearest is the sound's own: in a quick run of sounds, each
    // neighbour's rise is near too.
    std::optional<double> nearest;
    // Starting no earlier than `back` keeps the unsigned i - back from wrapping below zero, so no
    // onset is found in the recording's first tenth of a second.
    for (std::size_t i = std::max(windowAt(at - early), back); i <= windowAt(at + late) && i < energy.size();
         ++i) {
        // The two windows after the rise against the tenth of a second before it, so that a single
        // loud grain in the bed does not count.
        const double after = meanEnergy(i, std::min(energy.size(), i + 2));
        // The tiny divisor stands in for complete silence, after which any ordinary sound counts
        // as a rise. Silence after silence gives 0 and does not.
        const double rise = after / std::max(meanEnergy(i - back, i), std::numeric_limits<double>::min());
        const double moment = static_cast<double>(i) * window;
        if (rise > clearRise && (!nearest || std::abs(moment - at) < std::abs(*nearest - at)))
            nearest = moment;
    }
    return nearest;
}

// A sound at 1 s lasting 0.3 s covers about 0.98 to 1.35 s, the margins taking in an early start
// and a short tail. `sounds` should hold every sound heard, not just the judged events, or the
// others would count as bed.
std::optional<double> Listening::bedDb(std::span<const Heard> sounds, double from, double to) const {
    std::vector<bool> covered(energy.size(), false);
    for (const Heard& sound : sounds)
        if (!sound.loops)
            for (std::size_t i = windowAt(sound.at - window * 2);
                 i < windowAt(sound.at + sound.length + 0.05); ++i)
                covered[i] = true;
    std::vector<double> bed;
    for (std::size_t i = windowAt(from); i < windowAt(to); ++i)
        if (!covered[i])
            bed.push_back(energy[i]);
    if (bed.empty())
        return std::nullopt;
    // The median keeps a few loud windows from lifting the bed as a mean would. Only the middle
    // element needs its sorted place; with an even count it is the upper of the two.
    std::ranges::nth_element(bed, bed.begin() + static_cast<std::ptrdiff_t>(bed.size() / 2));
    return decibels(bed[bed.size() / 2]);
}

std::vector<Listening::Verdict> Listening::judge(std::span<const Heard> sounds, double bed) const {
    std::vector<Verdict> verdicts;
    for (const Heard& sound : sounds) {
        if (sound.loops)
            continue;
        Verdict verdict{.sound = sound, .onset = onsetNear(sound.at, onsetWithin, onsetWithin)};
        const double from = verdict.onset.value_or(sound.at);
        // A clip of 0.03 s is measured over 0.1 s, because loudestDb finds nothing in less; one of
        // 0.3 s over its own length, and one of 3 s over the first 0.5 s.
        verdict.levelDb = loudestDb(from, from + std::min(attack, std::max(sound.length, loudness)));
        verdict.overBedDb = verdict.levelDb - bed;
        verdicts.push_back(std::move(verdict));
    }
    return verdicts;
}

// Compares each channel with what it did at the previous update, so a start is dated to the frame
// that first sees it, and a sound over before the next update goes unnoticed.
void SoundLog::update() {
    static_assert(channels == SoundEngine::AUDIO_SOURCE_MAX_COUNT);
    const SoundEngine* sound = SoundEngine::Instance_noneCreate();
    if (!sound)
        return;
    const double now = engine::host().clock() - zero;
    for (int i = 0; i < channels; ++i) {
        const engine::AudioSource* source = sound->channel(i);
        Last& last = lastSeen[static_cast<std::size_t>(i)];
        const bool playing = source && source->isPlaying();
        const void* clip = playing ? source->clip().get() : nullptr;
        // A loop wraps its time round; only a one-shot whose time went back has begun again.
        const bool begun = playing && (!last.playing || clip != last.clip ||
                                       (!source->loops() && source->time() + 0.001f < last.time));
        if (begun) {
            heard.push_back({.name = source->clip()->name(),
                             .at = now,
                             .length = source->clip()->length(),
                             .loops = source->loops()});
            if (onHeard)
                onHeard(heard.back());
        }
        // Idle channels are stored too, so that the same clip played again after a pause counts as
        // a new start. The clip pointer is only compared, never followed.
        last = {.clip = clip, .time = playing ? source->time() : 0.0f, .playing = playing};
    }
}

std::vector<float> readWaveStereo(const std::string& path, int& rate) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const auto fail = [&](const std::string& why) { return std::runtime_error(path + ": " + why); };
    if (!file && !file.eof())
        throw fail("cannot be read");
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw fail("is no wave file");
    const auto number = [&](std::size_t at, std::size_t size) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, size); // The file is little-endian, as this machine is.
        return value;
    };
    // A wave file of floats says so in its format, or in the first bytes of its extension's subformat.
    constexpr std::uint32_t integers = 1, floats = 3, extensible = 0xFFFE;
    std::uint32_t format = 0, channels = 0, bits = 0;
    // Each chunk is a four-letter id, a four-byte size and a body. Unknown chunks are skipped, and
    // the first data chunk ends the walk.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = number(at + 4, 4);
        const std::size_t body = at + 8;
        if (body + std::min<std::size_t>(size, bytes.size() - body) > bytes.size())
            break;
        if (id == "fmt " && size >= 16) {
            format = number(body, 2);
            channels = number(body + 2, 2);
            rate = static_cast<int>(number(body + 4, 4));
            bits = number(body + 14, 2);
            if (format == extensible && size >= 26)
                format = number(body + 24, 2);
        } else if (id == "data") {
            // The format chunk must come before the data: until it is read, `channels` is 0 and
            // the file is refused.
            if (channels == 0 || !((format == integers && bits == 16) || (format == floats && bits == 32)))
                throw fail("holds neither 16-bit nor 32-bit float samples");
            // A device that was not closed leaves the size unwritten: the samples run to the end.
            const std::size_t length = std::min(size == 0 ? bytes.size() : size, bytes.size() - body);
            const std::size_t frames = length / (bits / 8) / channels;
            std::vector<float> stereo(frames * 2);
            for (std::size_t frame = 0; frame < frames; ++frame)
                for (std::size_t ear = 0; ear < 2; ++ear) {
                    // A mono file gives both ears its one channel; of more than two channels only
                    // the first two are heard.
                    const std::size_t at =
                        body + (frame * channels + std::min<std::size_t>(ear, channels - 1)) * (bits / 8);
                    // Sixteen-bit samples are read unsigned and need the cast to regain their
                    // sign: 0xC000 becomes -16384, which is -0.5.
                    float sample = 0;
                    if (bits == 32)
                        std::memcpy(&sample, bytes.data() + at, sizeof sample);
                    else
                        sample = static_cast<float>(static_cast<std::int16_t>(number(at, 2))) / 32768.0f;
                    stereo[frame * 2 + ear] = sample;
                }
            return stereo;
        }
        // Chunks are padded to an even length that their size leaves out: a body of 5 bytes takes
        // 6.
        at = body + size + (size & 1);
    }
    throw fail("has no samples");
}

// Names match by their beginning, so numbered or lengthened variants of a stem count too.
// SE_READYBREATH would pass as SE_READY and is therefore ruled out by its full name.
bool isMatchEvent(const std::string& name) {
    static constexpr std::string_view stems[] = {
        "SE_READY",     "SE_SHOOT",       "SE_HIT",         "SE_MISS",          "VO_",
        "SE_GOLDMEDAL", "SE_SILVERMEDAL", "SE_BRONZEMEDAL", "SE_CHALLENGEFAIL", "UI_BUTTON"};
    // The breath before a shot is meant to be barely heard.
    return name != "SE_READYBREATH" &&
           std::ranges::any_of(stems, [&](std::string_view stem) { return name.starts_with(stem); });
}
