/*
 * Turns a request for a sound, by table ID, clip name or ready clip, into a call on the sound
 * engine's channels. A request to play is held against the player's mute flags first, so a muted
 * one loads nothing. The clip then comes from the loader, either at once through its cache or in a
 * later callback, and goes to a channel. Requests that load over frames return nothing, because
 * their channel is not known yet.
 */
#include "framework/sound/sound_manager.h"

#include "data/data_core.h"
#include "engine/audio/audio_clip.h"
#include "framework/sound/sound_engine.h"
#include "framework/sound/sound_loader.h"

namespace {

constexpr ResCacheMode uncached = ResCacheMode::No_Cache;
constexpr ResCacheMode cached = ResCacheMode::Cache;

} // namespace

SoundManager::SoundManager()
    : soundProxy(Proxy<SoundProxy>()), playerProxy(RuntimeProxy<PlayerProxy>()),
      loader(SoundLoader::Instance()), channels(SoundEngine::Instance()) {}

// Without a player proxy nothing counts as muted.
MuteType SoundManager::muteType() const {
    return playerProxy ? MuteTypeCls::fromBits(playerProxy->MuteType()) : MuteType::None;
}

// Takes the muted kinds away from the requested ones and looks for a remainder: effects and music
// together, with music muted, leave effects, so the request goes on. A request for no kind is
// never audible.
bool SoundManager::isAudible(MuteType kinds) const {
    return MuteTypeCls::clear(kinds, muteType()) != MuteType::None;
}

std::pair<std::shared_ptr<engine::AudioClip>, float> SoundManager::tableClip(int ID) const {
    const ProSoundCfg* row = soundProxy ? soundProxy->get(ID) : nullptr;
    // An unknown ID gives a null clip and volume 0, so callers test the clip before they use the
    // volume.
    if (!row)
        return {};
    return {loader.Load(row->name, cached), row->vol};
}

int SoundManager::playAs(MuteType kinds, const std::shared_ptr<engine::AudioClip>& clip, bool loop,
                         float vol) {
    if (!channels)
        return -1;
    // Effects are tested first, so a request with both kinds plays as an effect on channels 1 to 7
    // and leaves the music alone.
    if (MuteTypeCls::check(kinds, MuteType::SoundEff))
        return channels->PlayClip(clip, AUDIO_FX_MUSK, loop, vol);
    if (MuteTypeCls::check(kinds, MuteType::BG))
        return channels->PlayClipForce(clip, AUDIO_BGM_MUSK, loop, vol);
    return -1;
}

void SoundManager::PlayBGM(int ID, bool loop) {
    if (MuteTypeCls::check(muteType(), MuteType::BG))
        return;
    // The row is looked up before anything is loaded, so an unknown ID leaves the current music
    // playing.
    const ProSoundCfg* row = soundProxy ? soundProxy->get(ID) : nullptr;
    if (!row)
        return;
    // The callback may run frames later, so it holds its own reference to the channels and a copy
    // of the volume. It needs no test of the clip, since the loader calls back only with one.
    loader.LoadAsync(row->name, uncached,
                     [channels = channels, loop, vol = row->vol](std::shared_ptr<engine::AudioClip> clip,
                                                                 const std::string&) {
                         if (channels)
                             channels->PlayClipForce(clip, AUDIO_BGM_MUSK, loop, vol);
                     });
}

void SoundManager::Play(const std::string& name, MuteType musk, bool loop, float vol) {
    if (!isAudible(musk))
        return;
    loader.LoadAsync(name, uncached,
                     [musk, loop, vol](std::shared_ptr<engine::AudioClip> clip, const std::string&) {
                         // The manager lives as long as the process.
                         Instance().playAs(musk, clip, loop, vol);
                     });
}

int SoundManager::PlayCache(const std::string& name, MuteType musk, bool loop, float vol) {
    if (!isAudible(musk))
        return -1;
    // The cache also remembers a missing clip, so asking again for a wrong name gives -1 without
    // another load.
    const std::shared_ptr<engine::AudioClip> clip = loader.Load(name, cached);
    return clip ? playAs(musk, clip, loop, vol) : -1;
}

int SoundManager::PlaySoundfx(int ID, bool loop) {
    if (MuteTypeCls::check(muteType(), MuteType::SoundEff))
        return -1;
    const auto [clip, vol] = tableClip(ID);
    return clip && channels ? channels->PlayClip(clip, AUDIO_FX_MUSK, loop, vol) : -1;
}

int SoundManager::PlaySoundfx(SoundEnum se, bool loop) {
    return se == SoundEnum::None ? -1 : PlaySoundfx(static_cast<int>(se), loop);
}

int SoundManager::FadeInSoundFx(int ID, bool loop, float fade) {
    if (MuteTypeCls::check(muteType(), MuteType::SoundEff))
        return -1;
    // The row's volume is not used: the channel fades up to full.
    const std::shared_ptr<engine::AudioClip> clip = tableClip(ID).first;
    return clip && channels ? channels->PlayClip(clip, loop, fade) : -1;
}

int SoundManager::FadeInSound(SoundEnum se, bool loop, float fade) {
    return se == SoundEnum::None ? -1 : FadeInSoundFx(static_cast<int>(se), loop, fade);
}

void SoundManager::FadeOutSound(int layer, float fade) {
    // The effects' flag rules this, also when the channel is the music's.
    if (MuteTypeCls::check(muteType(), MuteType::SoundEff) || !channels)
        return;
    // The range test also lets a caller pass on the -1 of a sound that never played.
    if (layer >= 0 && layer < SoundEngine::AUDIO_SOURCE_MAX_COUNT)
        channels->SetVolume(layer, 0, fade);
}

void SoundManager::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool /*loop*/, MuteType flag) {
    // Every caller plays its clip once.
    if (clip && isAudible(flag) && channels)
        channels->PlayClip(clip, false);
}

void SoundManager::Stop(int layer) {
    if (layer >= 0 && channels)
        channels->StopChannel(layer);
}

void SoundManager::StopAll() {
    if (!channels)
        return;
    // The mask below spares channel 0, so the music needs this call of its own.
    channels->StopChannel(0);
    channels->StopAllExcept(AUDIO_BGM_MUSK);
}

// Muting plays no part here, but the clip is loaded into the cache if it was not there yet.
float SoundManager::getSoundTime(int ID) const {
    const std::shared_ptr<engine::AudioClip> clip = tableClip(ID).first;
    return clip ? clip->length() : 0;
}
