/*
 * Boots the game and checks which clip the sound engine's channels play as scenes, mute flags and
 * a screen's AudioPlayer change. Scene and mute changes are sent through the game's state machine,
 * then a few frames run so that clips can load, and channel 0 is read for the music. The
 * frame-rate meter is tested in a similar way, by entering a scene and stepping the meter by hand.
 */
#include "data/data_core.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/boot/booted_game.h"
#include "framework/sound/audio_player.h"
#include "framework/sound/sound_engine.h"
#include "framework/sound/sound_manager.h"
#include "framework/state/game_play_fsm.h"
#include "gameplay/field/static_object_manager.h"
#include "gameplay/match/shoot_fps.h"

namespace {

class BGMusicTest : public support::BootedGame {
protected:
    BGMusicTest() {
        boot();
        runFrames(3);
        // Booting may have started sounds; the tests begin with silent channels.
        Core::Sound->StopAll();
    }

    static void enter(const std::string& scene) {
        Core::GameFSM->handleStateChg({.obj = LevelChanged{Core::GameFSM->CurScene(), scene}},
                                      GameState::LevelChanged);
    }
    void mute(MuteType flags) {
        // The flags are stored first and then announced with the same bits, so a receiver that
        // reads the player's data finds them already changed.
        RuntimeProxy<PlayerProxy>()->setMuteType(MuteTypeCls::bits(flags));
        Core::GameFSM->handleStateChg({.obj = MuteTypeCls::bits(flags)}, GameState::MuteChanged);
        runFrames(3);
    }

    static std::string clipOn(int i) {
        engine::AudioSource& channel = *SoundEngine::Instance().channel(i);
        return channel.isPlaying() && channel.clip() ? channel.clip()->name() : "";
    }
    /// The music after it has had the frames to load.
    std::string music() {
        runFrames(3);
        return clipOn(0);
    }
};

TEST_F(BGMusicTest, TheRecordingsAlwaysHaveTheLobbyMusicAndTheLobbyForgetsTheMatchsField) {
    RuntimeProxy<PlayerProxy>()->forBGPhase = ShootPhase::Silver;
    enter("Rec");
    EXPECT_EQ(music(), "BGM_LOBBY");
    EXPECT_EQ(RuntimeProxy<PlayerProxy>()->forBGPhase, ShootPhase::None);

    enter("Bake_Harbour");
    EXPECT_EQ(music(), "AMB_HARBOR");
    StaticObjectManager::goField = build(R"({"name": "field"})");
    // A second reference shows that the node itself was destroyed; the static alone could merely
    // have been cleared.
    const engine::Ref<engine::Node> field = StaticObjectManager::goField;
    enter("Game");
    runFrames();
    EXPECT_FALSE(field);
    EXPECT_FALSE(StaticObjectManager::goField);
}

TEST_F(BGMusicTest, MutingStopsTheMusicAndUnmutingRestartsItOnlyWhereThereIsMusicToGoBackTo) {
    const struct {
        const char* scene;
        const char* music;
    } cases[] = {
        {"Game", "BGM_LOBBY"},
        {"Bake_Military", "AMB_DESERT"},
        {"Bake_Garage", ""},
        {"Shoot", ""},
    };
    for (const auto& [scene, expected] : cases) {
        enter(scene);
        music();
        mute(MuteType::BG);
        EXPECT_EQ(clipOn(0), "") << scene;
        // The flags replace the earlier ones, so muting the effects is what unmutes the music
        // here.
        mute(MuteType::SoundEff);
        EXPECT_EQ(music(), expected) << scene;
    }
}

TEST_F(BGMusicTest, OnlyTheBakedFieldsMeasureTheMatchsFrameRate) {
    const auto measured = [this](const std::string& scene) {
        enter(scene);
        for (int frame = 0; frame < 60; ++frame) {
            ShootFps::Instance().Update();
            runFrames();
        }
        return ShootFps::Instance().End();
    };
    EXPECT_EQ(measured("Shoot"), 0);
    EXPECT_GT(measured("Bake_Garage"), 0);
    // The meter is one shared instance, so this also shows that the baked field's reading does not
    // carry over into the next scene.
    EXPECT_EQ(measured("Game"), 0);
}

TEST_F(BGMusicTest, AScreensPlayerStartsEachLoopOnceAndStopsItByName) {
    AudioPlayer& player = engine::Node::create("Screen").add<AudioPlayer>();
    player.PlaySoundfxLoop("SE_GAUGE");
    player.PlaySoundfxLoop("SE_GAUGE");
    int loops = 0;
    // Starts at 1 because channel 0 carries the music.
    for (int i = 1; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i)
        loops += clipOn(i) == "SE_GAUGE";
    EXPECT_EQ(loops, 1);

    player.StopSoundfx("SE_GAUGE");
    // A name that was not started is accepted and changes nothing.
    player.StopSoundfx("NOT_STARTED");
    player.PlaySoundfxLoop("SE_GAUGE");
    for (int i = 1; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i)
        EXPECT_EQ(clipOn(i), "") << "a loop once stopped is not started again";

    player.PlaySoundfxOnce("SE_TITLE");
    player.PlayBGM();
    EXPECT_EQ(music(), "BGM_LOBBY");
    EXPECT_EQ(clipOn(1), "SE_TITLE");
    EXPECT_FALSE(SoundEngine::Instance().channel(1)->loops());
}

} // namespace
