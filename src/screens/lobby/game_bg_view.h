#pragma once

#include "data/profile/player_parameters.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

/// The picture behind the result panel: one for a win, one for a loss.
class GameBGView final : public engine::Component {
public:
    void describe(engine::Fields& fields) override;

    void showWinOrLoseBg(const PlayerShootParam& param);
    /// Takes the picture away, so that the map under it shows again.
    void hide();

private:
    engine::Ref<engine::Image> bgImg;
    std::shared_ptr<engine::Sprite> winBg;
    std::shared_ptr<engine::Sprite> loseBg;
};
