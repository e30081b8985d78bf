#pragma once

#include "engine/scene/component.h"

#include <memory>
#include <optional>
#include <string>

class CopyOnInstall;
class KilnFacade;
struct EngineCfg;

/// Boots the game, from the first scene's one lasting node, tagged "Global", beside `FramerateController` and
/// `BGMusic`: shows the splash screen, reads "Engine.cfg", creates the services, installs the data files and
/// sends "startup". Afterwards it relays the application's pausing, resuming and quitting to `DeviceFSM`.
class Global final : public engine::Component {
public:
    static constexpr const char* SplashRoot = "UnPack/SplashRoot";
    /// The error panel, whose close button ends the game.
    static constexpr const char* ErrorRoot = "UnPack/RoomIsFullRoot";

    /// Writes a changed profile and ends the process at once.
    static void QuitGame();

    /// For what the game cannot go on from: logs it and shows it to the player on the error panel.
    static void ShowError(const std::string& message);

    /// For developers: the game boots as ever, and once the tables are read this scene opens in place of
    /// what the splash screen offers next.
    static void OpenAfterBoot(std::string scene) { developerScene = std::move(scene); }
    /// Opens that scene, once. Called when the tables are read.
    static void OpenDeveloperScene();

private:
    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void ReadFinished(const std::optional<EngineCfg>& cfg);
    /// Creates the services and the facade, and lets the frame rate and the music follow the scenes.
    KilnFacade& Initializing(const EngineCfg& cfg);
    static void Installed(KilnFacade& facade);
    /// Shows the error panel with `message`, which has been logged already.
    static void showPanel(const std::string& message);

    std::shared_ptr<CopyOnInstall> installer;
    static inline std::string developerScene;
};
