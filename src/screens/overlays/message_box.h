#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

/// A plain dialog with a title, a message, a confirm and a close button, shown and hidden on its own node.
class MessageBox final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    void Show(const std::string& title, const std::string& message, std::function<void()> confirmCall);
    /// Runs the confirmation, if any, and hides the dialog.
    void OnConfirm();
    void OnClose();

private:
    void awake() override;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnConfirm;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtMessage;
    std::function<void()> _confirm;
};
