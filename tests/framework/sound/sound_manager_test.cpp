/*
 * Tests the game's sound calls on a booted game: mute flags, sounds looked up by enum or by name,
 * fades, and music taking channel 0. A test sets the player's mute flags, calls the manager and
 * then reads the engine's channels, where the result shows. Music started by PlayBGM loads over
 * frames, so a few frames must run before channel 0 is read.
 */
#include "data/data_core.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/boot/booted_game.h"
#include "framework/sound/sound_engine.h"
#include "framework/sound/sound_manager.h"

namespace {

class SoundManagerTest : public support::BootedGame {
protected:
    SoundManagerTest() {
        boot();
        // The splash screen has started the lobby music, which loads over frames, and the title sound.
        runFrames(3);
        // Silences what the boot started, so that each test begins with idle channels.
        sound().StopAll();
    }

    static SoundManager& sound() { return *Core::Sound; }
    static void mute(MuteType flags) { RuntimeProxy<PlayerProxy>()->setMuteType(MuteTypeCls::bits(flags)); }
    static engine::AudioSource& channel(int i) { return *SoundEngine::Instance().channel(i); }
    // A stopped channel keeps its last clip, so the name counts only while the channel plays;
    // silence gives an empty string.
    static std::string clipOn(int i) {
        return channel(i).isPlaying() && channel(i).clip() ? channel(i).clip()->name() : "";
    }
};

TEST_F(SoundManagerTest, MusicAndEffectsHonourTheirOwnMuteFlags) {
    ASSERT_TRUE(hasHeard("cred"));
    mute(MuteType::BG);
    sound().PlayBGM(SoundEnum::BGM_LOBBY, true);
    // A clip by name plays as an effect when it is one, though it is music too.
    sound().Play("SE_TITLE", MuteType::ALL, false, 1);
    runFrames(3);
    EXPECT_EQ(clipOn(0), "");
    EXPECT_EQ(clipOn(1), "SE_TITLE");
    EXPECT_GE(sound().PlaySoundfx(SoundEnum::UI_BUTTON), 1);

    // Setting the flags replaces the earlier ones: music is allowed again and now the effects are
    // refused with -1.
    mute(MuteType::SoundEff);
    EXPECT_EQ(sound().PlaySoundfx(SoundEnum::UI_BUTTON), -1);
    EXPECT_EQ(sound().PlayCache("UI_BUTTON", MuteType::SoundEff, false, 1), -1);
    EXPECT_EQ(sound().PlayCache("BGM_LOBBY", MuteType::BG, true, 1), 0) << "music by name as the music";
    sound().FadeOutSound(0, 1);
    runSeconds(2);
    EXPECT_EQ(clipOn(0), "BGM_LOBBY") << "the effects' flag keeps a fade of the music from running";
    EXPECT_FLOAT_EQ(channel(0).volume(), 1);

    mute(MuteType::None);
    sound().FadeOutSound(0, 1);
    runSeconds(1.2f);
    EXPECT_EQ(clipOn(0), "");
}

TEST_F(SoundManagerTest, TableSoundsPlayAtTheirRowsVolumeAndWhatIsMissingPlaysNothing) {
    EXPECT_EQ(sound().PlaySoundfx(SoundEnum::None), -1);
    EXPECT_EQ(sound().PlaySoundfx(SoundEnum::SE_ARROW_PREMIUM), -1) << "no row";
    EXPECT_EQ(sound().PlayCache("NO_SUCH_CLIP", MuteType::SoundEff, false, 1), -1);
    EXPECT_FLOAT_EQ(sound().getSoundTime(999), 0);

    const int channel = sound().PlaySoundfx(SoundEnum::SE_TITLE);
    EXPECT_EQ(clipOn(channel), "SE_TITLE");
    // The local number named channel hides the fixture's function, hence the qualified name in the
    // call.
    EXPECT_FLOAT_EQ(sound().getSoundTime(static_cast<int>(SoundEnum::SE_TITLE)),
                    SoundManagerTest::channel(channel).clip()->length());

    // A fade in takes the first idle channel of all eight, the music's too.
    EXPECT_EQ(sound().FadeInSound(SoundEnum::UI_BUTTON, false, 1), 0);
    sound().StopAll();
    for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i)
        EXPECT_EQ(clipOn(i), "") << i;
}

TEST_F(SoundManagerTest, MusicReplacesAnEffectOnItsChannel) {
    // With all channels idle the effect lands on 0, the channel that the music then takes from it.
    sound().FadeInSoundFx(static_cast<int>(SoundEnum::SE_TITLE), true, 0.1f);
    ASSERT_EQ(clipOn(0), "SE_TITLE");
    sound().PlayBGM(static_cast<int>(SoundEnum::AMB_GARAGE), true);
    runFrames(3);
    EXPECT_EQ(clipOn(0), "AMB_GARAGE");
    EXPECT_TRUE(channel(0).loops());
}

} // namespace
