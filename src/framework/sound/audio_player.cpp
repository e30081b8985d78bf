/*
 * Passes calls by clip name on to the shared sound service and remembers the channel of each loop,
 * so that a loop can later be stopped by its name alone. describe publishes the calls as actions
 * for assets to trigger, and each call does nothing while Core::Sound is null.
 */
#include "framework/sound/audio_player.h"

#include "engine/assets/fields.h"
#include "framework/boot/core.h"
#include "framework/sound/sound_manager.h"

void AudioPlayer::describe(engine::Fields& fields) {
    Component::describe(fields);
    fields.action("PlaySoundfxOnce", [this](const std::string& name) { PlaySoundfxOnce(name); })
        .action("PlaySoundfxLoop", [this](const std::string& name) { PlaySoundfxLoop(name); })
        .action("StopSoundfx", [this](const std::string& name) { StopSoundfx(name); })
        .action("PlayBGM", [this] { PlayBGM(); });
}

void AudioPlayer::PlaySoundfxOnce(const std::string& audioName) {
    if (Core::Sound)
        Core::Sound->Play(audioName, MuteType::SoundEff, false, 1);
}

void AudioPlayer::PlaySoundfxLoop(const std::string& audioName) {
    if (!Core::Sound || soundLayers.contains(audioName))
        return;
    // A -1 is stored as well, so a loop that found no channel is not tried again.
    soundLayers[audioName] = Core::Sound->PlayCache(audioName, MuteType::SoundEff, true, 1);
}

void AudioPlayer::StopSoundfx(const std::string& audioName) {
    const auto layer = soundLayers.find(audioName);
    if (Core::Sound && layer != soundLayers.end())
        Core::Sound->Stop(layer->second);
}

void AudioPlayer::PlayBGM() {
    if (Core::Sound)
        Core::Sound->PlayBGM(SoundEnum::BGM_LOBBY, true);
}
