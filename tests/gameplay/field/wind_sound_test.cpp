/*
 * Plays wind, score and archer sounds in the booted game and reads the results off the channels of
 * the SoundEngine. Wind sounds are started by WindManager::CalcWind, scores by ShootResultSound
 * and the archer's by a Shooter. Most effects take time, so the tests run the clock on between a
 * call and its check.
 */
#include "data/messages/table_rows.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/boot/booted_game.h"
#include "framework/sound/sound_engine.h"
#include "framework/sound/sound_manager.h"
#include "framework/util/random_generator.h"
#include "gameplay/field/wind_manager.h"
#include "gameplay/match/shoot_result_sound.h"
#include "gameplay/match/statistic.h"
#include "gameplay/shooter/shooter.h"

namespace {

/// The booted game with its sound table, and nothing playing.
class MatchSounds : public support::BootedGame {
protected:
    MatchSounds() {
        boot();
        runFrames(3);
        // Booting may have started sounds of its own, and some tests count every busy channel.
        Core::Sound->StopAll();
        auto random = std::make_shared<RandomGenerator>(4);
        random->Init(50);
        // The manager draws each wind from this generator, so it must have one before blow is
        // called.
        WindManager::Instance().Init(random);
    }

    static void blow(int power) {
        // The upper bound is never drawn, so a range from power to power + 1 yields exactly that
        // power.
        ProRoundFactorGCfg row;
        row.MinWindPower = power;
        row.MaxWindPower = power + 1;
        WindManager::Instance().CalcWind(row);
    }

    /// The channels that play the clip, at the volumes they have.
    static std::vector<float> playing(std::string_view clip) {
        std::vector<float> volumes;
        for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
            const engine::AudioSource& channel = *SoundEngine::Instance().channel(i);
            // A channel can have no clip, so that is ruled out before its name is read.
            if (channel.isPlaying() && channel.clip() && channel.clip()->name() == clip)
                volumes.push_back(channel.volume());
        }
        return volumes;
    }
};

TEST_F(MatchSounds, TheWindIsHeardByItsStrengthAndANewWindFadesTheLastOneOut) {
    blow(3);
    // The volume has reached 1 by now; an earlier look could catch the sound in the middle of its
    // fade.
    runSeconds(1.1f);
    EXPECT_EQ(playing("INGAME_AMB_WEEKWIND"), std::vector<float>{1});
    EXPECT_TRUE(playing("INGAME_AMB_HARDWIND").empty());

    blow(20);
    runSeconds(1.1f);
    EXPECT_TRUE(playing("INGAME_AMB_WEEKWIND").empty()) << "faded out and stopped";
    EXPECT_EQ(playing("INGAME_AMB_HARDWIND"), std::vector<float>{1});

    const ProRoundFactorGCfg calm;
    // A calm result starts neither a new clip nor a fade, so the strong wind's channel keeps its
    // full volume.
    WindManager::Instance().CalcWind(calm);
    runSeconds(1.1f);
    EXPECT_EQ(playing("INGAME_AMB_HARDWIND"), std::vector<float>{1}) << "a calm match leaves the sound be";
}

TEST_F(MatchSounds, AScoreFromZeroToThirtyIsCalledOut) {
    const Statistic shots;
    ShootResultSound::PlayScoreSound(shots, 25);
    EXPECT_EQ(playing("VO_25").size(), 1u) << "both tables have the same voice for 25";
    Core::Sound->StopAll();
    // Zero is silent just like the values beyond either end, so every channel must be idle and not
    // merely those with a voice clip.
    for (const int silent : {0, 31, -1}) {
        ShootResultSound::PlayScoreSound(shots, silent);
        for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i)
            EXPECT_FALSE(SoundEngine::Instance().channel(i)->isPlaying()) << silent;
    }
}

TEST_F(MatchSounds, TheArchersSoundsNeverLayerAndOneWithoutAClipIsNotPlayed) {
    engine::Node& rig = build(R"({"name": "Rig", "components": {"Shooter": {}}})");
    Shooter& shooter = *rig.get<Shooter>();
    // The waits below are built on the length from the sound table, so they still fit when a clip
    // is replaced. A length of zero would make them meaningless.
    const float length = Core::Sound->getSoundTime(static_cast<int>(SoundEnum::SE_READY));
    ASSERT_GT(length, 0);
    // Counts busy channels whatever they play, so a second copy under any clip name would be
    // noticed.
    const auto channels = [] {
        int busy = 0;
        for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i)
            busy += SoundEngine::Instance().channel(i)->isPlaying() ? 1 : 0;
        return busy;
    };
    shooter.playSoundFx(SoundEnum::SE_READY);
    shooter.playSoundFx(SoundEnum::SE_READY);
    EXPECT_EQ(channels(), 1) << "a sound is not layered on itself";
    EXPECT_TRUE(shooter.isSoundPlaying(SoundEnum::SE_READY));
    runSeconds(length + 0.1f);
    EXPECT_FALSE(shooter.isSoundPlaying(SoundEnum::SE_READY)) << "forgotten once its clip has played";

    shooter.playSoundFx(SoundEnum::None);
    EXPECT_FALSE(shooter.isSoundPlaying(SoundEnum::None)) << "no clip, no length, no sound";

    // playSoundRandom adds a random delay to the clip's length before the sound is stopped, so
    // both ends of that delay are probed.
    const float bingo = Core::Sound->getSoundTime(static_cast<int>(SoundEnum::SE_BINGOLINE));
    shooter.playSoundRandom(SoundEnum::SE_BINGOLINE);
    EXPECT_TRUE(shooter.isSoundPlaying(SoundEnum::SE_BINGOLINE));
    runSeconds(bingo + 0.4f);
    EXPECT_TRUE(shooter.isSoundPlaying(SoundEnum::SE_BINGOLINE))
        << "it is stopped half a second late at the least";
    // Together with the 0.4 seconds before, this is 2.6 seconds past the clip's length, just
    // beyond the longest delay of 2.5.
    runSeconds(2.2f);
    EXPECT_FALSE(shooter.isSoundPlaying(SoundEnum::SE_BINGOLINE)) << "and two and a half at the most";
}

} // namespace
