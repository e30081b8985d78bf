/*
 * Tests which of the eight channels a play takes, how fades run, where the engine's node hangs and
 * what the loader caches. Each test uses the shared SoundEngine, starts clips and reads the
 * channels back, one by one or as a bit mask. Effects that pass the mask of channels 1 to 7 leave
 * channel 0 to the music. Fades and asynchronous loads need the stage to run frames before a test
 * checks them.
 */
#include "engine/assets/asset_source.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "framework/sound/sound_engine.h"
#include "framework/sound/sound_loader.h"
#include "support/stage.h"

namespace {

using engine::AudioClip;

class SoundEngineTest : public support::Stage {
protected:
    static std::shared_ptr<AudioClip> clip(const char* name) {
        return engine::resources().load<AudioClip>(std::string("Sound/") + name);
    }

    /// The channels that play now, as bits.
    int playing() const {
        // Channel i adds bit i, so channels 0 and 3 playing alone give 0b1001, and 0xff means all
        // eight.
        int mask = 0;
        for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i)
            mask |= channels.channel(i)->isPlaying() ? 1 << i : 0;
        return mask;
    }

    SoundEngine& channels = SoundEngine::Instance();
    const std::shared_ptr<AudioClip> music = clip("BGM_LOBBY");
    const std::shared_ptr<AudioClip> effect = clip("SE_TITLE");
};

TEST_F(SoundEngineTest, EachWayOfPlayingTakesItsChannel) {
    constexpr int effects = 0b1111'1110;
    // Effects never take the music's channel through their mask.
    EXPECT_EQ(channels.PlayClip(effect, effects, true, 0.5f), 1);
    EXPECT_EQ(channels.PlayClip(effect, effects, true, 0.5f), 2);
    EXPECT_FLOAT_EQ(channels.channel(2)->volume(), 0.5f);
    // The first idle channel of all eight is the music's while it is silent.
    EXPECT_EQ(channels.PlayClip(effect, false), 0);
    // Music replaces what plays on its channel.
    EXPECT_EQ(channels.PlayClipForce(music, 0b1, true, 0.8f), 0);
    EXPECT_EQ(channels.channel(0)->clip(), music);
    EXPECT_TRUE(channels.channel(0)->loops());
    EXPECT_FLOAT_EQ(channels.channel(0)->volume(), 0.8f);

    for (int i = 3; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i)
        channels.PlayClip(effect, effects, true, 1);
    EXPECT_EQ(playing(), 0xff);
    EXPECT_EQ(channels.PlayClip(effect, effects, false, 1), -1) << "all eight are busy";
    EXPECT_EQ(channels.PlayClip(effect, false), -1);
    EXPECT_EQ(channels.PlayClipForce(effect, 0b100, false, 1), 2) << "a forced play still takes its channel";
    // Bit 8 lies past the last channel, which is 7, so the mask names no channel to take.
    EXPECT_EQ(channels.PlayClipForce(effect, 0x100, false, 1), -1) << "no channel 8";
}

TEST_F(SoundEngineTest, StoppingGoesByChannelAndByMask) {
    // Each play takes the first idle channel, so the music lands on 0 and the effects on 1 to 7.
    for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i)
        channels.PlayClip(i == 0 ? music : effect, true);
    channels.StopChannel(-1);
    channels.StopChannel(8);
    EXPECT_EQ(playing(), 0xff);
    channels.StopChannel(3);
    EXPECT_EQ(playing(), 0xf7);
    channels.StopAllExcept(0b1);
    EXPECT_EQ(playing(), 0b1);
    channels.StopClip(music);
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(channels.channel(0)->clip(), music) << "a channel keeps its last clip";
}

TEST_F(SoundEngineTest, AFadeRunsInGameTimeAndAFadeToSilenceStops) {
    const int channel = channels.PlayClipForce(music, 0b1, true, 1);
    // A fade of 2 game seconds lasts 4 real seconds at scale 0.5: 2 real seconds bring the volume
    // from 1 to 0.5, and 4.1 pass the end, where the channel must have stopped.
    channels.SetVolume(channel, 0, 2);
    engine::time::setScale(0.5f);
    runSeconds(2);
    EXPECT_NEAR(channels.channel(channel)->volume(), 0.5f, 0.05f) << "half of the fade after 2 real seconds";
    EXPECT_TRUE(channels.channel(channel)->isPlaying());
    runSeconds(2.1f);
    EXPECT_FALSE(channels.channel(channel)->isPlaying());
}

TEST_F(SoundEngineTest, AFadeInGoesUpFromWhereTheChannelWasAndASetVolumeEndsAFade) {
    // The fade in starts from the volume the channel has, so it is set to 0 first; half of the
    // 1-second fade then gives 0.5.
    channels.channel(0)->setVolume(0);
    const int channel = channels.PlayClip(music, true, 1);
    ASSERT_EQ(channel, 0);
    runSeconds(0.5f);
    EXPECT_NEAR(channels.channel(channel)->volume(), 0.5f, 0.05f);
    channels.SetVolume(channel, 0.25f);
    // The old fade had half a second left. Running a whole second shows that it no longer moves
    // the volume.
    runSeconds(1);
    EXPECT_FLOAT_EQ(channels.channel(channel)->volume(), 0.25f);
}

TEST_F(SoundEngineTest, ItLivesUnderTheLastingNode) {
    // The lasting node must exist before the engine is made again, since the new engine is
    // expected to hang under it.
    engine::Node& lasting = engine::Node::create("Global");
    lasting.setTag("Global");
    // A fresh scene has no engine yet: this one is made by the first use.
    channels.node().destroyNow();
    SoundEngine& fresh = SoundEngine::Instance();
    EXPECT_EQ(fresh.node().parent(), &lasting);
    EXPECT_EQ(fresh.node().name(), "_SoundEngine");
}

TEST_F(SoundEngineTest, TheLoaderCachesOnlyWhenAskedAndRemembersAMissingClip) {
    SoundLoader& loader = SoundLoader::Instance();
    const auto first = loader.Load("SE_TITLE", ResCacheMode::Cache);
    ASSERT_TRUE(first);
    // Equal shared pointers mean that the same clip object came back, not a second load.
    EXPECT_EQ(loader.Load("SE_TITLE", ResCacheMode::Cache), first);
    EXPECT_FALSE(loader.Load("NO_SUCH_CLIP", ResCacheMode::Cache));
    // Once missing, it stays missing for the cache, though the file comes later.
    addResource("Sound/NO_SUCH_CLIP.ogg", effect->oggBytes());
    EXPECT_FALSE(loader.Load("NO_SUCH_CLIP", ResCacheMode::Cache));
    // No_Cache looks past the remembered miss and finds the file just added.
    EXPECT_TRUE(loader.Load("NO_SUCH_CLIP", ResCacheMode::No_Cache));

    std::vector<std::string> heard;
    const auto note = [&heard](std::shared_ptr<AudioClip> got, const std::string& path) {
        heard.push_back(path + (got ? "" : " without a clip"));
    };
    loader.LoadAsync("SE_HIT_1", ResCacheMode::No_Cache, note);
    loader.LoadAsync("ALSO_MISSING", ResCacheMode::No_Cache, note);
    runFrames(3);
    EXPECT_THAT(heard, testing::ElementsAre("Sound/SE_HIT_1"));
}

} // namespace
