#pragma once

#include "engine/scene/component.h"

#include <string_view>

namespace engine {
class Button;
class InputField;
} // namespace engine

/// The SDK test screen, which the game never opens: a tester enters a user group, starts the SDK, and fires
/// ads, level events and the privacy screen by buttons. Each action writes its name to the log.
///
/// Three panels follow one another: starting (the group), the map (a level and the ads) and a level (its
/// ends). Numbers are typed as whole numbers; any other text makes the action fail with an error naming it.
class VombrelSdkDemo final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

private:
    void awake() override;
    void wire();

    // The controls' actions
    void onGroupEdited(const std::string& text);
    void onInit();
    void onLevelEdited(const std::string& text);
    void onLevelStart();
    void onPrivacy();
    void onLevelSuccess();
    void onLevelFail();
    void onLevelQuit();
    void onLevelReplay();

    /// Shows one of the three panels.
    void showInitView();
    void showMapView();
    void showGameView();
    /// From the game panel back to the map, with the level-exit ad.
    void leaveLevel();

    int level() const;
    static void logAction(std::string_view action);

    engine::Ref<engine::Node> goInitView;
    engine::Ref<engine::Node> goMapView;
    engine::Ref<engine::Node> goGameView;
    engine::Ref<engine::InputField> ifGroup;
    engine::Ref<engine::InputField> ifGroupText;
    engine::Ref<engine::InputField> ifLevel;
    engine::Ref<engine::Button> btnInit;
    engine::Ref<engine::Button> btnShowGameLaunch;
    engine::Ref<engine::Button> btnShowLuckOut;
    engine::Ref<engine::Button> btnLevelStart;
    engine::Ref<engine::Button> btnPrivacy;
    engine::Ref<engine::Button> btnLevelSuccess;
    engine::Ref<engine::Button> btnLevelFail;
    engine::Ref<engine::Button> btnLevelQuit;
    engine::Ref<engine::Button> btnLevelReplay;
    engine::Ref<engine::Button> btnShowLevelRelifeVideo;
};
