#pragma once

#include "engine/mvc/mediator.h"

class SplashView;

/// The splash screen's mediator: once the tables are read it starts the lobby music and the title sound and
/// lets the player log in, which loads the lobby.
class SplashMediator final : public engine::mvc::Mediator {
public:
    SplashMediator(std::string name, engine::Ref<engine::Node> view);

    std::vector<std::string_view> ListNotificationInterests() const override;
    void HandleNotification(const engine::mvc::Notification& notification) override;
    /// The tables may have been read before the screen came: then it acts at once.
    void OnRegister() override;
    /// Enters the level after the highest one reached, the last level at most, without the lobby.
    static void preloadScene();

private:
    void onConfigReaded();

    engine::Ref<SplashView> splash;
};

/// The mediator of a screen that needs a plug and nothing more.
class AnonymousMediator final : public engine::mvc::Mediator {
public:
    using Mediator::Mediator;

    std::vector<std::string_view> ListNotificationInterests() const override { return {}; }
    void HandleNotification(const engine::mvc::Notification&) override {}
};
