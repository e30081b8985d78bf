#include "engine/assets/asset_source.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_recording.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "support/stage.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

// The packed sounds as the mixer plays them. Every clip that the game loops (the lobby tune, each field's air
// and what happens in it, both winds) is played round its end, and the join must not be heard: no step in the
// samples, and no fade in a bed that should sound on. And the loudest sounds of a match meeting at once leave
// the mix under full scale.
namespace {

namespace fs = std::filesystem;
using namespace engine;

/// The stems of the clips that the game only ever plays looping.
constexpr std::string_view loopingStems[] = {"BGM_", "AMB_", "ENV_", "INGAME_AMB_"};
/// Seconds either side of the join, as far as a frame can put it, in which a click would stand.
constexpr double joinWindow = 0.025;
/// The neighbourhood whose sample steps measure what the clip's own sound does.
constexpr double neighbourhood = 0.5;
/// A click is a step this much larger than the largest the clip takes nearby.
constexpr double clickRatio = 1.5;
/// A bed of sound, unlike the details that happen in it, never rests: on either side of its join it stays
/// within this much of its own level.
constexpr double bedDipDb = 15;
constexpr double levelSpan = 0.2;
constexpr std::string_view detailsStem = "ENV_";

std::vector<std::string> loopingClips(const fs::path& package) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(package / "Resources/Sound")) {
        const std::string name = entry.path().stem().string();
        if (std::ranges::any_of(loopingStems, [&](std::string_view stem) { return name.starts_with(stem); }))
            names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

/// Both ears of a stretch of a recording, as one sequence of steps and levels.
struct Stretch {
    const std::vector<float>& samples;
    int rate;

    std::size_t frame(double seconds) const {
        return std::min(samples.size() / 2, static_cast<std::size_t>(std::max(0.0, seconds) * rate));
    }
    /// The largest change from one frame to the next in either ear.
    float largestStep(double from, double to) const {
        float largest = 0;
        for (std::size_t i = frame(from) + 1; i < frame(to); ++i)
            for (std::size_t ear = 0; ear < 2; ++ear)
                largest = std::max(largest, std::abs(samples[2 * i + ear] - samples[2 * (i - 1) + ear]));
        return largest;
    }
    double levelDb(double from, double to) const {
        double sum = 0;
        for (std::size_t i = frame(from) * 2; i < frame(to) * 2; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        return 10 * std::log10(std::max(sum / static_cast<double>((frame(to) - frame(from)) * 2), 1e-12));
    }
};

class SoundMixTest : public support::Stage {};

TEST_F(SoundMixTest, EachLoopJoinsItsEndToItsStartWithoutAClick) {
    const std::vector<std::string> clips = loopingClips(packageFolder.path());
    // The lobby tune, four kinds of field with their details, and two winds.
    EXPECT_GE(clips.size(), 11U) << testing::PrintToString(clips);
    for (const std::string& name : clips) {
        SCOPED_TRACE(name);
        const std::shared_ptr<AudioClip> clip = resources().load<AudioClip>("Sound/" + name);
        ASSERT_TRUE(clip);
        AudioRecording recording;
        const double start = host.clock();
        AudioSource& speaker = Node::create("Speaker").add<AudioSource>();
        speaker.setClip(clip);
        speaker.setLoop(true);
        speaker.play();
        const double join = host.clock() - start + clip->length();
        runSeconds(static_cast<float>(clip->length() + neighbourhood + 0.1));
        EXPECT_TRUE(speaker.isPlaying()) << "the loop ended";
        const Stretch heard{recording.samples(), AudioRecording::sampleRate};
        const float nearby = std::max(heard.largestStep(join - neighbourhood, join - joinWindow),
                                      heard.largestStep(join + joinWindow, join + neighbourhood));
        EXPECT_LE(heard.largestStep(join - joinWindow, join + joinWindow), nearby * clickRatio)
            << "a click where the loop joins";
        if (!name.starts_with(detailsStem)) {
            const double level = heard.levelDb(0.1, join - 0.1);
            EXPECT_GT(heard.levelDb(join - levelSpan, join), level - bedDipDb)
                << "it fades out before its join";
            EXPECT_GT(heard.levelDb(join, join + levelSpan), level - bedDipDb)
                << "it fades in after its join";
        }
        speaker.node().destroyNow();
    }
}

TEST_F(SoundMixTest, TheLoudestSoundsOfAMatchEndMeetingAtOnceStayUnderFullScale) {
    // The gold fanfare as the last arrow blows up a tank, the crowd cheering and the score called, over the
    // field's air and a gale: the most that a match ordinarily sounds at once. Each clip keeps its peaks 6 dB
    // under full scale for this; more at once is left to the loudspeaker's limiter.
    constexpr std::string_view meeting[] = {"SE_GOLDMEDALCLEAR", "SE_BOOM1",    "SE_ClapBig",
                                            "VO_30POINT",        "AMB_FACTORY", "INGAME_AMB_HARDWIND"};
    AudioRecording recording;
    float longest = 0;
    for (const std::string_view name : meeting) {
        const std::shared_ptr<AudioClip> clip = resources().load<AudioClip>("Sound/" + std::string(name));
        ASSERT_TRUE(clip) << name;
        AudioSource& speaker = Node::create(std::string(name)).add<AudioSource>();
        speaker.setClip(clip);
        speaker.play();
        longest = std::max(longest, std::min(clip->length(), 6.0f));
    }
    runSeconds(longest);
    EXPECT_LT(recording.peak(0, longest), 0.999f);
}

TEST_F(SoundMixTest, EveryScoreCalledIsClearOverAGale) {
    // The gale and the desert's air, with its details, are the loudest bed a call must stand over.
    constexpr std::string_view bed[] = {"INGAME_AMB_HARDWIND", "AMB_DESERT", "ENV_DESERT"};
    /// A word's loudest tenth of a second stands this far over the bed.
    constexpr double clearOverDb = 12;
    constexpr double settle = 1;
    AudioRecording recording;
    const double start = host.clock();
    for (const std::string_view name : bed) {
        AudioSource& speaker = Node::create(std::string(name)).add<AudioSource>();
        speaker.setClip(resources().load<AudioClip>("Sound/" + std::string(name)));
        speaker.setLoop(true);
        speaker.play();
    }
    runSeconds(static_cast<float>(settle));
    const Stretch heard{recording.samples(), AudioRecording::sampleRate};
    const double bedDb = heard.levelDb(0.2, settle);
    AudioSource& voice = Node::create("Voice").add<AudioSource>();
    std::vector<std::string> calls;
    for (int score = 1; score <= 30; ++score) {
        calls.push_back(fmt::format("VO_{}", score));
        if (score <= 20 || score == 30)
            calls.push_back(fmt::format("VO_{}POINT", score));
    }
    for (const std::string& name : calls) {
        SCOPED_TRACE(name);
        const std::shared_ptr<AudioClip> clip = resources().load<AudioClip>("Sound/" + name);
        ASSERT_TRUE(clip);
        const double at = host.clock() - start;
        voice.setClip(clip);
        voice.play();
        runSeconds(clip->length() + 0.05f);
        double loudest = -120;
        for (double from = at; from + 0.1 < at + clip->length(); from += 0.01)
            loudest = std::max(loudest, heard.levelDb(from, from + 0.1));
        EXPECT_GT(loudest - bedDb, clearOverDb);
    }
}

} // namespace
