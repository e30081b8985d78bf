#pragma once

#include "engine/scene/component.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

/// The prompt that asks the player to rate the game in the store.
class RateView final : public engine::Component {
public:
    static constexpr const char* Asset = "UnPack/RateView";
    /// The prompt's text in the string table.
    static constexpr int DescText = 1094;

    /// Opens the prompt. `onConfirm` runs when the player agrees, `onCloseSelf` whenever the prompt goes.
    static void Show(std::function<void()> onConfirm, std::function<void()> onCloseSelf);

    void describe(engine::Fields& fields) override;

    void OnConfirm();
    void OnClose();

private:
    void awake() override;
    void closeSelf(bool confirm);

    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnConfirm;
    std::function<void()> onConfirm;
    std::function<void()> onCloseSelf;
};
