/*
 * Switches the engine's target frame rate when a scene change is reported, using the two rates
 * stored by `OnInit`. Until that has run, both rates are 0, so it must come before the first
 * change of scene.
 */
#include "framework/boot/framerate_controller.h"

#include "data/install/engine_cfg.h"
#include "engine/scene/time.h"
#include "gameplay/match/shoot_fps.h"

void FramerateController::OnInit(const EngineCfg& cfg) {
    UIRate = cfg.SavePowerFR;
    ShootRate = cfg.FrameRate;
}

void FramerateController::OnLevelChanged(const StateParam<GameState>& param) {
    // Given a pointer, `any_cast` returns null instead of throwing when the body holds another
    // type or nothing.
    const auto* change = std::any_cast<LevelChanged>(&param.obj);
    if (param.NowGameState != GameState::LevelChanged || !change)
        return;
    const std::string& target = change->targetLevel;
    if (target == SceneName::GameScene || target == SceneName::SplashScene)
        engine::time::setTargetFrameRate(UIRate);
    else if (SceneName::isShootingScene(target)) {
        engine::time::setTargetFrameRate(ShootRate);
        // The match's mean rate goes with its record.
        ShootFps::Instance().Start();
    }
}
