#pragma once

#include "engine/scene/component.h"

#include <optional>
#include <string>

class KilnFacade;
struct EngineCfg;

/// Boots the game, from the first scene's one lasting node: shows the splash screen, reads "Engine.cfg",
/// creates the services, installs the data files and sends "startup". Afterwards it relays the
/// application's pausing, resuming and quitting.
class Global final : public engine::Component {
public:
    /// Writes a changed profile and ends the process.
    static void QuitGame();

    /// For what the game cannot go on from: logs it and shows it to the player on the error panel.
    static void ShowError(const std::string& message);

private:
    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void ReadFinished(const std::optional<EngineCfg>& cfg);
    KilnFacade& Initializing(const EngineCfg& cfg);
    void install(KilnFacade& facade);
    static void Installed(KilnFacade& facade);
};
