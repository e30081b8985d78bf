#pragma once

#include "engine/scene/component.h"
#include "framework/sound/sound_enum.h"
#include "framework/state/game_play_fsm.h"

/// Chooses the music of each scene, and follows the music's mute flag. It sits on the lasting node tagged
/// "Global" and hears every change of scene from the first on.
class BGMusic final : public engine::Component, public IGameState {
public:
    void OnLogin(const StateParam<GameState>&) override {}
    /// The lobby music on the way into the lobby, unless a match has just ended; each baked field its own.
    /// The lobby forgets the field that a match carried in.
    void OnLevelChanged(const StateParam<GameState>& param) override;
    /// Stops the music, or starts that of the lobby or of the one field that has music to go back to.
    void OnMuteChanged(const StateParam<GameState>& param) override;

private:
    static void PlayBGM(SoundEnum music);
};
