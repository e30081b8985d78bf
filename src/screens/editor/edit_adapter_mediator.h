#pragma once

#include "engine/mvc/mediator.h"
#include "framework/boot/mediator_plug.h"

namespace QV::Editor {

class EditorBattleLevelProxy;

/// The level editor's mediator: as soon as the tables are read ("cred") it starts the level that the
/// designer's `EditorBattleLevelProxy` names, as the lobby would, without analytics or ads. The game's
/// own plugs never make it; a designer's scene carries an `EditAdapterPlug` for it.
class EditAdapterMediator final : public engine::mvc::Mediator {
public:
    /// `editInfo` is the `EditorBattleLevelProxy` on the view's parent.
    EditAdapterMediator(std::string name, engine::Ref<engine::Node> view);

    std::vector<std::string_view> ListNotificationInterests() const override;
    void HandleNotification(const engine::mvc::Notification& notification) override;
    /// A designer's scene opened after the boot has missed "cred": the level then starts on the next frame.
    void OnRegister() override;

private:
    void onConfigRead();
    void startEditedLevel(int level);

    engine::Ref<EditorBattleLevelProxy> editInfo;
};

/// The plug that gives a designer's scene its `EditAdapterMediator`: `"EditAdapterPlug": {}`.
class EditAdapterPlug final : public MediatorPlug {
public:
    const MediatorClass& MediatorType() const override;
};

} // namespace QV::Editor
