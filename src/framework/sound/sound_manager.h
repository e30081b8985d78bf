#pragma once

#include "engine/core/object.h"
#include "framework/lifetime/singleton.h"
#include "framework/sound/mute_type.h"
#include "framework/sound/sound_enum.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {
class AudioClip;
}
namespace QV::Data {
class PlayerProxy;
class SoundProxy;
} // namespace QV::Data
class SoundEngine;
class SoundLoader;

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
    /// As an effect when the kinds have that bit, else as the music when they have that; else -1.
    int playAs(MuteType kinds, const std::shared_ptr<engine::AudioClip>& clip, bool loop, float vol);
    /// The clip of a row of the sound table, from the cache, and the row's volume; no clip without a row.
    std::pair<std::shared_ptr<engine::AudioClip>, float> tableClip(int ID) const;

    // Taken when the boot makes it, after the data registry: either is null when that is missing.
    const QV::Data::SoundProxy* soundProxy;
    QV::Data::PlayerProxy* playerProxy;
    SoundLoader& loader;
    engine::Ref<SoundEngine> channels;
};
