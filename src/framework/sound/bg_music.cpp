/*
 * Turns two state changes, a new level and a new mute flag, into music requests to the shared
 * sound service. Both handlers read a typed payload from the state parameter and ignore other
 * states. The player's forBGPhase links a finished match to the next lobby entry.
 */
#include "framework/sound/bg_music.h"

#include "data/data_core.h"
#include "framework/sound/sound_manager.h"
#include "gameplay/field/static_object_manager.h"

#include <array>
#include <utility>

namespace {

/// The music of each baked field.
constexpr std::array<std::pair<std::string_view, SoundEnum>, 6> fieldMusic = {{
    {SceneName::Bake_Military, SoundEnum::AMB_DESERT},
    {SceneName::Bake_Harbour, SoundEnum::AMB_HARBOR},
    {SceneName::Bake_Garage, SoundEnum::AMB_GARAGE},
    {SceneName::Bake_OutFactory_Day, SoundEnum::AMB_FACTORY},
    {SceneName::Bake_OutFactory_Night, SoundEnum::AMB_FACTORY},
    {SceneName::Bake_FactoryII, SoundEnum::AMB_FACTORY},
}};

} // namespace

void BGMusic::PlayBGM(SoundEnum music) {
    if (Core::Sound)
        Core::Sound->PlayBGM(music, true);
}

void BGMusic::OnLevelChanged(const StateParam<GameState>& param) {
    // The pointer form of any_cast gives null for another payload type instead of throwing.
    const auto* change = std::any_cast<LevelChanged>(&param.obj);
    if (param.NowGameState != GameState::LevelChanged || !change)
        return;
    const std::string& target = change->targetLevel;
    if (target == SceneName::GameScene || target == SceneName::RecScene) {
        // A field carried into the match is not needed in the lobby.
        StaticObjectManager::safeFree();
        // After a match the lobby's music is left to the result screens; the medal is seen once.
        PlayerProxy* player = RuntimeProxy<PlayerProxy>();
        if (!player || player->forBGPhase == ShootPhase::None || target == SceneName::RecScene)
            PlayBGM(SoundEnum::BGM_LOBBY);
        // Cleared once read, so that the next entry into the lobby starts the music again.
        if (player)
            player->forBGPhase = ShootPhase::None;
        return;
    }
    // A level missing from the table leaves the current music as it is.
    for (const auto& [field, music] : fieldMusic)
        if (target == field)
            PlayBGM(music);
}

void BGMusic::OnMuteChanged(const StateParam<GameState>& param) {
    const auto* flags = std::any_cast<std::int16_t>(&param.obj);
    if (param.NowGameState != GameState::MuteChanged || !Core::Sound)
        return;
    // The payload must be exactly an int16_t; anything else counts as 0, nothing muted. Flags 3
    // include the music bit and stop it, while 2 mutes only effects and goes on to start music.
    const MuteType mute = MuteTypeCls::fromBits(flags ? *flags : 0);
    if (MuteTypeCls::check(mute, MuteType::BG)) {
        Core::Sound->Stop(0);
        return;
    }
    const std::string& scene = Core::GameFSM->CurScene();
    if (scene == SceneName::GameScene || scene == SceneName::SplashScene)
        PlayBGM(SoundEnum::BGM_LOBBY);
    else if (scene == SceneName::Bake_Military)
        PlayBGM(SoundEnum::AMB_DESERT);
}
