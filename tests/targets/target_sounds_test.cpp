#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/boot/booted_game.h"
#include "framework/sound/sound_engine.h"
#include "framework/sound/sound_manager.h"
#include "targets/breakables/physical_fruit.h"

using namespace engine;

namespace {

/// The booted game, with nothing playing.
class TargetSounds : public support::BootedGame {
protected:
    TargetSounds() {
        boot();
        runFrames(3);
        Core::Sound->StopAll();
    }

    /// The channels playing a clip whose name begins so.
    static int playing(std::string_view prefix) {
        int count = 0;
        for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
            const AudioSource& channel = *SoundEngine::Instance().channel(i);
            if (channel.isPlaying() && channel.clip() && channel.clip()->name().starts_with(prefix))
                ++count;
        }
        return count;
    }
};

TEST_F(TargetSounds, FruitThatDiesTogetherThumpsInTurnAndThumpsThatWouldComeTooLateAreDropped) {
    std::vector<PhysicalFruit*> fruit;
    fruit.reserve(6);
    for (int i = 0; i < 6; ++i)
        fruit.push_back(
            build(R"({"name": "melon", "components": {"PhysicalFruit": {}}})").get<PhysicalFruit>());
    runFrames(1);
    const double start = host.clock();
    for (int i = 0; i < 4; ++i)
        fruit[static_cast<std::size_t>(i)]->death({}, axis::forward);
    // Due at 0, 0.15, 0.3 and 0.45 s. A frame later the fifth is due at 0.6 s, less than 0.45 s behind
    // the last; the sixth would be more, and is dropped.
    std::vector<float> startedAt;
    runFrames(1);
    ASSERT_EQ(playing("SE_HIT_FRUIT_BIG"), 1) << "the first at once";
    startedAt.push_back(0);
    fruit[4]->death({}, axis::forward);
    fruit[5]->death({}, axis::forward);
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        while (static_cast<int>(startedAt.size()) < playing("SE_HIT_FRUIT_BIG"))
            startedAt.push_back(static_cast<float>(host.clock() - start));
    }
    ASSERT_EQ(startedAt.size(), 5u) << testing::PrintToString(startedAt);
    for (std::size_t i = 0; i < startedAt.size(); ++i)
        EXPECT_NEAR(startedAt[i], 0.15f * static_cast<float>(i), 0.04f) << i;
}

} // namespace
