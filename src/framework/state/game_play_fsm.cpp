/*
 * Records each change of the game's state and relays level changes, mute changes and logins to the
 * listeners; other states are only recorded.
 */
#include "framework/state/game_play_fsm.h"

void GamePlayFSM::registerStateReceiver(IGameState* listener) {
    if (listener)
        Owner.push_back(listener);
}

void GamePlayFSM::handleStateChg(StateParam<GameState> param, GameState NowState) {
    mPreState = mNowState;
    mNowState = NowState;
    // Whatever states the caller put in are overwritten; only the payload passes through.
    param.prevGameState = mPreState;
    param.NowGameState = NowState;
    // By index, so that a listener may register another; the newcomer hears of the next change.
    for (std::size_t index = 0, count = Owner.size(); index < count; ++index) {
        IGameState* const listener = Owner[index];
        switch (NowState) {
        case GameState::LevelChanged:
            listener->OnLevelChanged(param);
            // Repeated after each listener with the same payload, so later rounds change nothing.
            rememberScenes(param);
            break;
        case GameState::MuteChanged: listener->OnMuteChanged(param); break;
        case GameState::Logined: listener->OnLogin(param); break;
        default: break;
        }
    }
}

void GamePlayFSM::rememberScenes(const StateParam<GameState>& param) {
    // The pointer form gives null for another payload type instead of throwing, and the names then
    // stay.
    if (const auto* change = std::any_cast<LevelChanged>(&param.obj)) {
        lastScene = change->curLevel;
        curScene = change->targetLevel;
    }
}
