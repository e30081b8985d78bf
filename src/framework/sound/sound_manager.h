#pragma once

#include "engine/core/object.h"
#include "framework/lifetime/singleton.h"
#include "framework/sound/mute_type.h"
#include "framework/sound/sound_enum.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}
class SoundEngine;

/// Plays all of the game's sound, honouring the player's mute settings. Reach it as `Core::Sound`.
///
/// A sound is named by its row in the sound table, or by its clip's name under "Sound/". Channel 0 is
/// the music's and 1 to 7 are for effects. An `int` result is the channel, or -1 when nothing plays.
class SoundManager final : public Singleton<SoundManager> {
public:
    static constexpr int AUDIO_BGM_MUSK = 0b0000'0001;
    static constexpr int AUDIO_FX_MUSK = 0b1111'1110;

    MuteType muteType() const;

    /// Replaces the music, once the clip has loaded.
    void PlayBGM(int ID, bool loop);
    void PlayBGM(SoundEnum music, bool loop) { PlayBGM(static_cast<int>(music), loop); }

    /// Plays a clip once it has loaded: as an effect when `musk` has that kind, else as the music.
    void Play(const std::string& name, MuteType musk = MuteType::SoundEff, bool loop = false, float vol = 1);
    /// The same at once, from a cache.
    int PlayCache(const std::string& name, MuteType musk = MuteType::SoundEff, bool loop = false,
                  float vol = 1);

    int PlaySoundfx(int ID, bool loop = false);
    int PlaySoundfx(SoundEnum se, bool loop = false);

    /// Fades up to full volume over `fade` seconds, on the first idle channel of all eight.
    int FadeInSoundFx(int ID, bool loop, float fade);
    int FadeInSound(SoundEnum se, bool loop, float fade);
    /// Fades a channel to silence and stops it.
    void FadeOutSound(int layer, float fade);

    /// Plays a clip that the caller has loaded, once, on the first idle channel of all eight.
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop, MuteType flag);

    void Stop(int layer);
    void StopAll();

    /// The clip's seconds; 0 when there is none.
    float getSoundTime(int ID) const;

private:
    friend Singleton;
    SoundManager();

    /// Whether any of these kinds is not muted.
    bool isAudible(MuteType kinds) const;
    int playAs(MuteType kinds, const std::shared_ptr<engine::AudioClip>& clip, bool loop, float vol);

    engine::Ref<SoundEngine> channels;
};
