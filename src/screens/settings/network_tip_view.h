#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

/// The popup that tells the player there is no connection, opened by each action that needs the network:
/// the revive video, the gift button and the offer of hearts.
class NetworkTipView final : public engine::Component {
public:
    static constexpr const char* Asset = "UnPack/NetworkTipView";
    /// The popup's title in the string table.
    static constexpr int TitleText = 1112;

    /// Opens the popup when neither carrier data nor a local network reaches the internet, and says so;
    /// otherwise shows nothing and returns false.
    static bool CheckAndShow();

    void describe(engine::Fields& fields) override;

private:
    void awake() override;
    void OnClose();

    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Button> btnClose;
};
