/*
 * Plays generated sine tones through AudioSource components and compares playing state, clip time
 * and recorded peaks with arithmetic on the tone's length, amplitude, pitch and volume. The
 * encoded bytes become an AudioClip, the clip goes to a source on a new node, and running frames
 * moves the host's clock and the sound along together. AudioTest builds on the shared stage, while
 * LoudspeakerTest holds its own engine, which has to be started before frames can run. Times
 * passed to a recording count from the moment it was made.
 */
#include "engine/assets/asset_source.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_recording.h"
#include "engine/audio/audio_source.h"
#include "support/stage.h"
#include "tone.h"

#include <cstdlib>
#include <optional>

using engine::AudioClip;
using engine::AudioRecording;
using engine::AudioSource;
using engine::Node;
using engine::ScriptedHost;
using testing::HasSubstr;
using testing::Not;

namespace {

class AudioTest : public support::Stage {
protected:
    // Makes a new node at each call, so a test can hold several speakers; tests that want one gone
    // destroy its node themselves.
    AudioSource& source(float seconds, float amplitude = 0.5f, int channels = 1) {
        AudioSource& added = Node::create("Speaker").add<AudioSource>();
        added.setClip(std::make_shared<AudioClip>(tone::ogg(seconds, amplitude, channels)));
        return added;
    }
};

TEST_F(AudioTest, AClipKnowsItsLengthAndALongOneIsStreamed) {
    // At 22050 frames a second, 1.5 seconds is 33075 frames, and the two channels must not double
    // the length.
    const AudioClip stereo(tone::ogg(1.5f, 0.5f, 2, 22050));
    EXPECT_NEAR(stereo.length(), 1.5f, 1e-3f);
    EXPECT_FALSE(stereo.isStreamed());
    EXPECT_TRUE(AudioClip(tone::ogg(8, 0.5f)).isStreamed());
    // The text opens with the four letters that begin an Ogg page, so recognising those alone is
    // not enough to accept a clip.
    EXPECT_THROW(AudioClip("OggS, but no more"), std::runtime_error);
}

TEST_F(AudioTest, WithoutADeviceSourcesKeepTimeAndFinishWhenTheClipEnds) {
    // Pitch scales how fast clip time passes: at pitch 2, 0.45 seconds of running gives a time of
    // 0.9. A loop wraps, so 2.5 seconds into a one second clip reads 0.5.
    struct Case {
        const char* name;
        float pitch;
        bool loop;
        float playingAt; ///< Seconds after it starts, when it still plays, and its time then.
        float timeThen;
        float stoppedBy;
    };
    const Case cases[] = {{"as it is", 1, false, 0.9f, 0.9f, 1.1f},
                          {"an octave up", 2, false, 0.45f, 0.9f, 0.55f},
                          {"looping", 1, true, 2.5f, 0.5f, 1000}};
    AudioSource& speaker = source(1);
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        speaker.setPitch(run.pitch);
        speaker.setLoop(run.loop);
        speaker.play();
        EXPECT_TRUE(speaker.isPlaying());
        runSeconds(run.playingAt);
        EXPECT_TRUE(speaker.isPlaying());
        EXPECT_NEAR(speaker.time(), run.timeThen, 0.02f);
        // The looping case gives 1000 to say that it does not end by itself, so the check for the
        // end is left out.
        if (run.stoppedBy < 100) {
            // Only the remainder is run: in the first case 1.1 - 0.9 = 0.2 seconds, which carries
            // the clip past its end.
            runSeconds(run.stoppedBy - run.playingAt);
            EXPECT_FALSE(speaker.isPlaying());
            EXPECT_EQ(speaker.time(), 0);
        }
        // The looping case is still playing here with its time near 0.5. The pause check below
        // expects 0.3 from a fresh start, so stopping has to rewind as well.
        speaker.stop();
    }

    // A pause of the application holds the clip where it is.
    speaker.setLoop(false);
    speaker.setPitch(1);
    speaker.play();
    runSeconds(0.3f);
    host.send({.kind = engine::HostEvent::Kind::Pause});
    // Five seconds would end the one second clip if the pause did not hold it.
    runSeconds(5);
    host.send({.kind = engine::HostEvent::Kind::Resume});
    // One frame lets the engine take in the resume; the tolerance of 0.05 leaves room for the time
    // that frame adds.
    runFrames(1);
    EXPECT_NEAR(speaker.time(), 0.3f, 0.05f);

    speaker.setEnabled(false);
    EXPECT_FALSE(speaker.isPlaying()) << "switching it off stops it";
    speaker.play();
    EXPECT_FALSE(speaker.isPlaying()) << "nor does it start while off";
}

TEST_F(AudioTest, ARecordingHearsEachClipAtTheVolumeAsked) {
    struct Case {
        const char* name;
        float seconds;
        int channels;
        float volume;
    };
    // The streamed clip is checked near its end, after many pieces have been queued.
    const Case cases[] = {{"mono", 0.5f, 1, 0.5f}, {"stereo", 0.5f, 2, 0.25f}, {"streamed", 7, 1, 1}};
    AudioRecording recording;
    // Noted straight after the recording begins, so that a clock reading minus this is a position
    // in the recording.
    const double start = host.clock();
    for (const Case& clip : cases) {
        SCOPED_TRACE(clip.name);
        AudioSource& speaker = source(clip.seconds, 0.8f, clip.channels);
        speaker.setVolume(clip.volume);
        // Leaves a quiet stretch before the start, long enough for the window from 0.15 to 0.02
        // seconds before it.
        runSeconds(0.2f);
        const auto at = static_cast<float>(host.clock() - start);
        speaker.play();
        // Runs 0.3 seconds past the end, because the last window below reaches to 0.25 seconds
        // after it.
        runSeconds(clip.seconds + 0.3f);
        // The tone's peak times the volume: 0.4 for mono, 0.2 for stereo and 0.8 for the streamed
        // clip, each checked to within five percent.
        const float loud = 0.8f * clip.volume;
        EXPECT_LT(recording.peak(at - 0.15f, at - 0.02f), 0.005f) << "silent before";
        EXPECT_NEAR(recording.peak(at + 0.05f, at + 0.25f), loud, 0.05f * loud);
        EXPECT_NEAR(recording.peak(at + clip.seconds - 0.25f, at + clip.seconds - 0.05f), loud, 0.05f * loud);
        EXPECT_LT(recording.peak(at + clip.seconds + 0.05f, at + clip.seconds + 0.25f), 0.005f)
            << "silent after";
        speaker.node().destroyNow();
    }
    // A recording holds two samples for each moment, whatever the clip's channels, hence the
    // division by 2 before the one by the sample rate.
    EXPECT_NEAR(recording.samples().size() / 2.0 / AudioRecording::sampleRate, host.clock() - start, 1e-4)
        << "it keeps step with the host's clock";
}

TEST_F(AudioTest, ALongLoopIsStreamedThroughToItsEndAndRoundAgain) {
    // The tone fades in and out over its first and last moments, so a stream that went back to its start
    // before its end would dip there. Each window holds a whole cycle of the tone.
    constexpr float seconds = 7;
    // One cycle at 440 Hz lasts about 2.27 ms, so 2.5 ms is sure to hold a crest. A shorter window
    // could fall near a zero crossing and look like a dip.
    constexpr float window = 0.0025f;
    AudioRecording recording;
    AudioSource& speaker = source(seconds, 0.8f);
    speaker.setLoop(true);
    speaker.play();
    runSeconds(seconds + 2);
    // Slides the window in half steps and returns the lowest of the peaks found, so that one brief
    // dip anywhere in the stretch shows.
    const auto quietest = [&](float from, float to) {
        float lowest = 1;
        for (float at = from; at + window < to; at += window / 2)
            lowest = std::min(lowest, recording.peak(at, at + window));
        return lowest;
    };
    EXPECT_GT(quietest(0.1f, seconds - 0.05f), 0.7f) << "the stream dips before the clip's end";
    // The fades last 5 ms on each side of the join. With steps of 1.25 ms, some window lies within
    // 1.9 ms of the join on both sides, where the fade allows at most about 0.8 * 0.375 = 0.3.
    EXPECT_LT(quietest(seconds - 0.02f, seconds + 0.02f), 0.4f) << "the clip's own fade is where it joins";
    EXPECT_GT(quietest(seconds + 0.05f, seconds + 1.9f), 0.7f) << "and round again it plays through";
    EXPECT_TRUE(speaker.isPlaying());
}

TEST_F(AudioTest, AOneShotBegunAgainAtOnceIsHeardOnceAndApartTwice) {
    // Each copy peaks at 0.8 * 0.5 = 0.4. Three frames are 0.05 seconds, exactly 22 cycles, so two
    // audible copies add up to 0.8 and one alone stays at 0.4. In the last case the window opens
    // 3.2 seconds after the first start, when that three second clip is over and only the second
    // can be heard.
    struct Case {
        const char* name;
        int framesApart; ///< Between the two sources' starts.
        bool sameClip;
        float from; ///< A stretch, in seconds from the second start, and the loudest sample in it.
        float loudest;
    };
    // The tone has 440 cycles a second: three frames apart, two copies are in step and would reach 0.8.
    const Case cases[] = {{"one clip, three frames apart", 3, true, 0.5f, 0.4f},
                          {"two clips, three frames apart", 3, false, 0.5f, 0.8f},
                          {"one clip, a second apart, after the first has ended", 60, true, 2.2f, 0.4f}};
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        AudioRecording recording;
        const double start = host.clock();
        AudioSource& first = source(3, 0.8f);
        first.setVolume(0.5f);
        AudioSource& second = Node::create("Other").add<AudioSource>();
        // The other clip holds the same sound but is a separate object, so copies are told apart
        // by clip object and not by their samples.
        second.setClip(run.sameClip ? first.clip() : std::make_shared<AudioClip>(tone::ogg(3, 0.8f)));
        second.setVolume(0.5f);
        first.play();
        runFrames(run.framesApart);
        const auto begun = static_cast<float>(host.clock() - start);
        second.play();
        // The longest run is 2.8 seconds after the second start, short of the clip's three, so the
        // second source must still be playing below.
        runSeconds(run.from + 0.6f);
        EXPECT_NEAR(recording.peak(begun + run.from, begun + run.from + 0.5f), run.loudest, 0.04f);
        EXPECT_TRUE(second.isPlaying()) << "a copy heard once still keeps its time";
        first.node().destroyNow();
        second.node().destroyNow();
    }
}

TEST_F(AudioTest, ASourceInAScenePlaysOnAwakeAndABadClipIsOneErrorNamingIt) {
    Node& node = build(R"({"components": {"AudioSource": {"clip": "Sound/UI_BUTTON", "playOnAwake": true,
                                                              "volume": 0.5}}})");
    const AudioSource& speaker = *node.get<AudioSource>();
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_EQ(speaker.volume(), 0.5f);
    EXPECT_EQ(speaker.clip()->name(), "UI_BUTTON");

    addResource("Sound/Broken.ogg", "not a sound at all");
    const Node& broken = build(R"({"components": {"AudioSource": {"clip": "Sound/Broken"}}})");
    // Taking the errors here keeps them out of the count for the missing clip further down.
    const auto damaged = log.takeErrors();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_THAT(damaged[0], HasSubstr("Sound/Broken.ogg"));
    // The component is still created when its clip cannot be read; it just has none.
    EXPECT_FALSE(broken.get<AudioSource>()->clip());

    build(R"({"components": {"AudioSource": {"clip": "Sound/Nowhere"}}})");
    const auto missing = log.takeErrors();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_THAT(missing[0], HasSubstr("Sound/Nowhere"));
    // Runs frames while the sources without a clip are still in the scene.
    runFrames(2);
}

/// An engine on a host with a loudspeaker, which the sound library opens through the driver named.
class LoudspeakerTest : public testing::Test {
protected:
    // Must come before runSeconds, which uses the engine made here. The driver's name and the
    // audible flag are set first, since the sound device is chosen when it is opened, and a later
    // change would miss it.
    void start(const char* driver) {
        setenv("ALSOFT_DRIVERS", driver, 1);
        host.device.audible = true;
        runner.emplace(host);
    }

    // Ends by the host's clock, not the wall clock, and so relies on each frame moving that clock
    // forward.
    void runSeconds(float seconds) {
        const double end = host.clock() + seconds;
        while (host.clock() < end)
            runner->frame();
    }

    AudioSource& source(float seconds, float amplitude) {
        AudioSource& added = Node::create("Speaker").add<AudioSource>();
        added.setClip(std::make_shared<AudioClip>(tone::ogg(seconds, amplitude)));
        return added;
    }

    support::LogWatch log;
    support::TempFolder packageFolder;
    support::TempFolder dataFolder;
    ScriptedHost host{{packageFolder.path().string(), dataFolder.path().string()}};
    // Declared last so that it is destroyed first, while the host and the folders it runs on still
    // exist. It stays empty until start() has set up the environment.
    std::optional<engine::Engine> runner;
};

TEST_F(LoudspeakerTest, AMachineWithoutASoundCardRunsSilentAndTheSoundLibrariesSayNothing) {
    // On a machine with a card this opens it, and there is nothing to say either.
    testing::internal::CaptureStderr();
    // Standard error is already being captured, because the libraries may complain as soon as the
    // device is opened.
    start("alsa");
    AudioSource& speaker = source(0.5f, 0.5f);
    speaker.play();
    runSeconds(0.6f);
    EXPECT_FALSE(speaker.isPlaying()) << "it finishes on time";
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, Not(HasSubstr("ALSA lib")));
    EXPECT_THAT(said, Not(HasSubstr("AL lib")));
}

TEST_F(LoudspeakerTest, ARecordingTakesTheVoicesFromTheLoudspeakerAndGivesThemBack) {
    // The null driver of OpenAL Soft plays to nothing, so a device exists even on a machine
    // without a sound card.
    start("null");
    AudioSource& speaker = source(2, 0.8f);
    speaker.setVolume(0.5f);
    speaker.play();
    runSeconds(0.5f);
    {
        // The braces end this recording before the next one begins, which hands the voice back to
        // the loudspeaker in between.
        const AudioRecording first;
        runSeconds(0.5f);
        EXPECT_NEAR(first.peak(0.05f, 0.45f), 0.4f, 0.02f) << "the clip goes on in the recording";
    }
    runSeconds(0.5f);
    // By now 1.5 of the clip's 2 seconds have passed, so 0.5 remain: this recording is loud up to
    // 0.4 and silent from 0.6. Time lost or repeated in a move would shift that end.
    const AudioRecording second;
    runSeconds(1);
    EXPECT_NEAR(second.peak(0.05f, 0.4f), 0.4f, 0.02f) << "and back on the loudspeaker, and again here";
    EXPECT_LT(second.peak(0.6f, 0.95f), 0.005f) << "it ends when the clip does, however often it moved";
    EXPECT_FALSE(speaker.isPlaying());
}

} // namespace
