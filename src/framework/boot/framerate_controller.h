#pragma once

#include "engine/scene/component.h"
#include "framework/state/game_play_fsm.h"

struct EngineCfg;

/// Sets the engine's frame rate: a saving one in the menus, and the full one in the baked fields. It sits on
/// the lasting node tagged "Global" and hears every change of scene from the first on.
class FramerateController final : public engine::Component, public IGameState {
public:
    /// Takes the two rates of "Engine.cfg".
    void OnInit(const EngineCfg& cfg);

    void OnLogin(const StateParam<GameState>&) override {}
    /// A baked field also starts measuring the match's rate. Any other scene keeps the rate it had.
    void OnLevelChanged(const StateParam<GameState>& param) override;
    void OnMuteChanged(const StateParam<GameState>&) override {}

    int UIRate = 0;    ///< frames a second in the splash and the lobby
    int ShootRate = 0; ///< frames a second in the baked fields
};
