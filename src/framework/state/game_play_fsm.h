#pragma once

#include "framework/lifetime/singleton.h"
#include "framework/state/scene_name.h"
#include "framework/state/state_param.h"

#include <string>
#include <vector>

enum class GameState { None = 1, Logined, Logout, MuteChanged, LevelChanged, Init, ReLogIn };

/// The payload of `GameState::LevelChanged`.
struct LevelChanged {
    /// The scene being left.
    std::string curLevel;
    /// The scene being entered.
    std::string targetLevel;
};

class IGameState {
public:
    virtual ~IGameState() = default;

    virtual void OnLogin(const StateParam<GameState>& param) = 0;
    virtual void OnLevelChanged(const StateParam<GameState>& param) = 0;
    virtual void OnMuteChanged(const StateParam<GameState>& param) = 0;
};

class IInit {
public:
    virtual ~IInit() = default;

    virtual void OnInitOk() = 0;
};

/// Relays scene changes, mute changes and logins to its listeners, and remembers the last two scenes.
class GamePlayFSM : public Singleton<GamePlayFSM> {
public:
    /// A listener cannot be removed, so it must last as long as the game runs. A null one is ignored.
    void registerStateReceiver(IGameState* listener);

    /// Fills in the states of `param` and tells the listeners in the order of their registration.
    /// The scene names change once the first listener has been told.
    void handleStateChg(StateParam<GameState> param, GameState NowState);

    GameState PreState() const { return mPreState; }
    GameState NowState() const { return mNowState; }
    bool InitOK() const { return initOK; }
    /// Empty until the first scene change.
    const std::string& LastScene() const { return lastScene; }
    const std::string& CurScene() const { return curScene; }

private:
    void rememberScenes(const StateParam<GameState>& param);

    bool initOK = false;
    GameState mPreState = GameState::None;
    GameState mNowState = GameState::None;
    std::vector<IGameState*> Owner;
    std::string lastScene;
    std::string curScene = SceneName::SplashScene;
};
