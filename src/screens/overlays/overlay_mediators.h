#pragma once

#include "engine/mvc/mediator.h"

class LoadingView;
class QuitView;

/// The quit dialog's mediator: "quit" opens or closes the dialog.
class QuitMediator final : public engine::mvc::Mediator {
public:
    QuitMediator(std::string name, engine::Ref<engine::Node> view);

    std::vector<std::string_view> ListNotificationInterests() const override;
    void HandleNotification(const engine::mvc::Notification& notification) override;

private:
    engine::Ref<QuitView> view;
};

/// The loading overlay's mediator: "loading" fades it in or out by the notification's type.
class LoadingMediator final : public engine::mvc::Mediator {
public:
    LoadingMediator(std::string name, engine::Ref<engine::Node> view);

    std::vector<std::string_view> ListNotificationInterests() const override;
    void HandleNotification(const engine::mvc::Notification& notification) override;

private:
    engine::Ref<LoadingView> view;
};
