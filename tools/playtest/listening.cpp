#include "tools/playtest/listening.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// Quieter than anything a speaker makes heard, so that silence has a level.
constexpr double silenceDb = -120;
/// A sound's onset is a rise of this much over the level just before it.
constexpr double clearRise = 2; // 3 dB in energy
/// How far back the level before an onset is taken.
constexpr double before = 0.1;

double decibels(double energy) {
    return energy > 0 ? std::max(silenceDb, 10 * std::log10(energy)) : silenceDb;
}

} // namespace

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
    for (const float sample : stereo.subspan(energy.size() * perWindow))
        loudest = std::max(loudest, std::abs(sample));
}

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
    std::optional<std::size_t> steepest;
    double steepestRise = clearRise;
    for (std::size_t i = std::max(windowAt(at - early), back); i <= windowAt(at + late) && i < energy.size();
         ++i) {
        // The two windows after the rise against the tenth of a second before it, so that a single
        // loud grain in the bed does not count.
        const double after = meanEnergy(i, std::min(energy.size(), i + 2));
        const double rise = after / std::max(meanEnergy(i - back, i), std::numeric_limits<double>::min());
        if (rise > steepestRise) {
            steepestRise = rise;
            steepest = i;
        }
    }
    if (!steepest)
        return std::nullopt;
    return static_cast<double>(*steepest) * window;
}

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
    std::ranges::nth_element(bed, bed.begin() + static_cast<std::ptrdiff_t>(bed.size() / 2));
    return decibels(bed[bed.size() / 2]);
}

std::vector<Listening::Verdict> Listening::judge(std::span<const Heard> sounds, double bed) const {
    std::vector<Verdict> verdicts;
    for (const Heard& sound : sounds) {
        if (sound.loops)
            continue;
        Verdict verdict{.sound = sound, .onset = onsetNear(sound.at, 0.1, 0.1)};
        const double from = verdict.onset.value_or(sound.at);
        verdict.levelDb = loudestDb(from, from + std::min(attack, std::max(sound.length, loudness)));
        verdict.overBedDb = verdict.levelDb - bed;
        verdicts.push_back(std::move(verdict));
    }
    return verdicts;
}
