#pragma once

#include "engine/scene/component.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// The ear that judges a recorded match: where each sound begins, how loud it stands over the bed of
/// ambience and wind beneath it, and whether anything reaches full scale. It knows nothing of the mixer: it
/// hears only the samples and the moments at which the game asked for each sound.
class Listening {
public:
    /// A sound the game started, `at` seconds from the start of the recording.
    struct Heard {
        std::string name;
        double at = 0;
        double length = 0; ///< Of its clip, in seconds.
        bool loops = false;
    };

    /// What the ear made of one sound that does not loop.
    struct Verdict {
        Heard sound;
        std::optional<double> onset; ///< None when no rise in level stands near its moment.
        /// Its loudest tenth of a second soon after its onset (or its moment): a sound may swell.
        double levelDb = 0;
        double overBedDb = 0; ///< Its level over the bed's.
    };

    /// Left and right in turn, at `rate` frames a second.
    Listening(std::span<const float> stereo, int rate);

    /// Level, in dB of full scale, of both ears together between two moments in seconds.
    double levelDb(double from, double to) const;
    /// The level of the loudest tenth of a second between two moments.
    double loudestDb(double from, double to) const;
    /// The loudest sample of either ear, 1 being full scale.
    float peak() const;
    /// The clear rise in level nearest `at`, between `at - early` and `at + late`; none without one.
    std::optional<double> onsetNear(double at, double early, double late) const;
    /// The level of what sounds between `from` and `to` when none of `sounds` that do not loop is playing:
    /// the median of short windows that none of them covers. None when no such window is left.
    std::optional<double> bedDb(std::span<const Heard> sounds, double from, double to) const;
    /// Judges each sound of `sounds` that does not loop against the bed `bed`.
    std::vector<Verdict> judge(std::span<const Heard> sounds, double bed) const;

    /// What a recorded match is held to: each event's onset within a few frames of the moment the game asked
    /// for it, its level this far over the field's air, and every sample under full scale.
    static constexpr double onsetWithin = 6.0 / 60;
    static constexpr double overFieldDb = 6;
    static constexpr float fullScale = 0.999f;

    /// The windows in which the level is measured, in seconds.
    static constexpr double window = 0.01;
    /// How long after its onset a sound is measured, and the span of its level within that.
    static constexpr double attack = 0.5;
    static constexpr double loudness = 0.1;

private:
    double meanEnergy(std::size_t first, std::size_t last) const;
    std::size_t windowAt(double seconds) const;

    std::vector<double> energy; ///< Mean square of each window.
    float loudest = 0;
};

/// The samples of a wave file of 16-bit or 32-bit float samples, as stereo at `rate`: what a sound device
/// wrote. Throws, naming the file, when it cannot be read.
std::vector<float> readWaveStereo(const std::string& path, int& rate);

/// The kinds of sound whose moments a recorded match must show: the draw, the loose, each hit and miss, the
/// score's voice, the medal's fanfare or the failure's call, and the buttons.
bool isMatchEvent(const std::string& name);

/// Keeps, every frame, which clips the sound engine's channels have begun: the moments at which the game
/// asked for each sound, by the host's clock less `zero`. It belongs on the sound engine's lasting node, so
/// that it hears every scene.
class SoundLog final : public engine::Component {
public:
    std::vector<Listening::Heard> heard;
    double zero = 0;
    /// Told of each sound as it begins, when set.
    std::function<void(const Listening::Heard&)> onHeard;

protected:
    void update() override;

private:
    struct Last {
        const void* clip = nullptr;
        float time = 0;
        bool playing = false;
    };
    static constexpr int channels = 8;
    std::array<Last, channels> lastSeen{};
};
